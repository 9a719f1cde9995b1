// The eat scenes' touch layer: what it reports of a touch's start and end, and that it lets touches through.
#include <vector>

#include <gtest/gtest.h>

#include "decoration/EatLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

// Puts an eat layer alone in the scene and keeps its reports in order, so a test can check how
// many came as well as what they said.
class EatLayerTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        RefPtr<EatLayer> made = EatLayer::create();
        ASSERT_TRUE(made);
        scene->addChild(made);
        layer = made.get();
        layer->eatBeganCallback = [this](const Vec2& at, bool inDrink) { began.push_back({at, inDrink}); };
        layer->eatEndedCallback = [this](const Vec2& at) { ended.push_back(at); };
    }
    struct Began {
        Vec2 at;
        bool inDrink;
    };
    EatLayer* layer = nullptr;
    std::vector<Began> began;
    std::vector<Vec2> ended;
};

// The rectangle's edges belong to it: with x from 100 to 150, a touch at 150 is in the drink and
// one at 151 is not. An empty rectangle still contains its own corner, so a touch at exactly (0,
// 0) is reported as in the drink.
TEST_F(EatLayerTest, ATouchStartSaysWhetherItLiesInTheDrinkRectangle) {
    struct Case {
        const char* name;
        Rect drink;
        Vec2 at;
        bool inDrink;
    } cases[] = {
        {"inside", Rect(100, 100, 50, 50), Vec2(120, 130), true},
        {"on the edge", Rect(100, 100, 50, 50), Vec2(150, 100), true},
        {"outside", Rect(100, 100, 50, 50), Vec2(151, 120), false},
        {"no rectangle: the origin", Rect(), Vec2(0, 0), true},
        {"no rectangle: elsewhere", Rect(), Vec2(1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One layer serves all rows, so the reports of the row before must go for the counts of 1
        // to hold.
        began.clear();
        ended.clear();
        layer->setDrinkRect(c.drink);
        tap(c.at);
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0].at, c.at);
        EXPECT_EQ(began[0].inDrink, c.inDrink);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0], c.at);
    }
}

TEST_F(EatLayerTest, MovesSayNothingAndACancelledTouchEndsLikeALiftedFinger) {
    touch(TouchPhase::Began, Vec2(50, 60));
    touch(TouchPhase::Moved, Vec2(80, 90));
    EXPECT_TRUE(ended.empty());
    touch(TouchPhase::Cancelled, Vec2(81, 91));
    ASSERT_EQ(ended.size(), 1u);
    // The end is reported where the touch was cancelled, not at its start (50, 60) or its last
    // move (80, 90).
    EXPECT_EQ(ended[0], Vec2(81, 91));
}

TEST_F(EatLayerTest, TouchesAreClaimedWithoutCallablesAndStillReachNodesBelow) {
    // Added first, so drawn below the eat layer and asked after it.
    RefPtr<Node> below = Node::create();
    scene->addChild(below, -1);
    int belowBegan = 0, belowEnded = 0;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Counts the start and returns true, since a one-by-one listener is told of the end only for a
    // touch it has claimed.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++belowBegan > 0; };
    listener->onTouchEnded = [&](Touch*, Event*) { ++belowEnded; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

    layer->eatBeganCallback = nullptr;
    tap(Vec2(200, 200));
    EXPECT_EQ(ended.size(), 1u) << "the start had no callable, yet the end is reported";
    // The node below got the same touch, so the eat layer claims touches without swallowing them.
    EXPECT_EQ(belowBegan, 1);
    EXPECT_EQ(belowEnded, 1);
    layer->eatEndedCallback = nullptr;
    // Neither callable is set now, so the layer must pass over both and still let the touch
    // through.
    tap(Vec2(200, 200));
    EXPECT_EQ(belowEnded, 2);
}

TEST_F(EatLayerTest, TheDrinkableFlagIsOnlyKept) {
    EXPECT_FALSE(layer->isDrinkable());
    // Setting the flag changes no report: the tap below gives its one start as before.
    layer->setDrinkable(true);
    EXPECT_TRUE(layer->isDrinkable());
    tap(Vec2(0, 0));
    EXPECT_EQ(began.size(), 1u);
}

} // namespace
