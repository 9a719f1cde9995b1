/*
 * Drives a draggable prop with raw touches in a small test scene and checks where it ends up and
 * what it reports. Reports turns the prop's four callables into a string such as BMME, so the
 * order of a whole touch is compared in one go. Most dragging rules stand in a table of scripted
 * touches that one loop plays, each row on a fresh scene and prop. Separate tests cover the lower
 * limit, the action point under a scaled parent, the glide home, touch swallowing and swapping the
 * picture. A test sets the prop up first and then puts it on the scene.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/Pictures.h"

using namespace engine;

namespace {

// Records the prop's reports as letters: B began, M moved, E move ended, C clicked.
struct Reports {
    // Grows by one letter per report and is not cleared by attach; a fresh Reports is needed to
    // start over.
    std::string letters;
    Vec2 lastPoint;
    // The callables keep a pointer to this object, so it must stay at its address and outlive the
    // last report of the prop. Each one replaces whatever was set on the prop before.
    void attach(DragNode& prop) {
        auto note = [this](char c) {
            return [this, c](DragNode*, const Vec2& p) {
                letters += c;
                lastPoint = p;
            };
        };
        prop.dragBeganCallback = note('B');
        prop.dragMovedCallback = note('M');
        prop.dragEndedCallback = note('E');
        prop.dragClickedCallback = note('C');
    }
};

// One touch sent to the dispatcher. movingAfter left empty means isMoving is not checked at that
// step, which is different from expecting false.
struct Step {
    TouchPhase phase;
    Vec2 at;
    std::optional<bool> movingAfter = std::nullopt;
};

// A 100 × 60 prop at (200, 300) in a running 640 × 960 scene; touches go straight to the
// dispatcher in design units.
class DragNodeTest : public testing_support::GameTestFixture {
protected:
    // Also called by tests that loop over cases, on top of the call gtest makes itself, so it must
    // be fit to run again on the same object and leave nothing from the case before.
    void SetUp() override {
        // A fatal failure inside a helper returns only from that helper; the wrapper makes it end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openView(640, 960));
        // The root has to point at the test's folder before the prop is created, as prop.png is
        // looked up by its bare name, and the file has to be saved there by then too.
        FileUtils::getInstance()->setAssetRoot(dir.path());
        ASSERT_TRUE(testing_support::savePicture(dir.file("prop.png"), 100, 60));
        ASSERT_NO_FATAL_FAILURE(runScene());
        prop = DragNode::create("prop.png");
        ASSERT_TRUE(prop);
        prop->setPosition(200, 300);
        // Resets the object in place, so its address stays the same for the callables that attach
        // then sets.
        reports = Reports{};
        reports.attach(*prop);
    }
    void TearDown() override {
        // Gives up the test's reference before the base class takes its things down, so this
        // member does not keep the prop alive beyond that.
        prop = nullptr;
        GameTestFixture::TearDown();
    }
    // Kept out of SetUp so that a test can change the prop before it enters the scene.
    void stage() {
        scene->addChild(prop.get());
        Director::getInstance()->stepFrame();
    }

    RefPtr<DragNode> prop;
    Reports reports;
};

// A row of the script table: change the prop, play the steps, then compare position and letters.
// An empty setup leaves the prop as SetUp made it.
struct DragCase {
    const char* name;
    std::function<void(DragNode&, Reports&)> setup;
    std::vector<Step> steps;
    // Differs from world coordinates when parentAt is set: a prop at 210 under a parent at x 100
    // is seen at 310.
    Vec2 finalPosition; // in the parent's space
    const char* letters;
    // Where the prop's parent stands in the scene; at the origin the parent is the scene itself.
    Vec2 parentAt = Vec2::ZERO;
};

// The farthest the finger gets from its start decides the ending, not where it lifts: 10 units out
// and back is still a click, 11 is a move end. A drag that the limit drops also ends as a move,
// while a prop that is not movable reports a click however far the finger went.
TEST_F(DragNodeTest, DragScripts) {
    using P = TouchPhase;
    // Moves add the finger's step since its last place. With the limit from y 290, going from 300
    // to 280 is dropped, and going on to 295 adds 15, giving 315. In axis mode 1 the freeing move
    // counts only along its axis: (202, 306) lifts the prop to (200, 306), and the next step of
    // (38, 34) brings it to (238, 340). A held move adds nothing, so 302 and then 312 gives 310.
    // Mode 2 does the same with the axes exchanged.
    const std::vector<DragCase> cases = {
        {"free drag follows the finger",
         nullptr,
         {{P::Began, {200, 300}}, {P::Moved, {230, 300}}, {P::Moved, {260, 320}}, {P::Ended, {260, 320}}},
         {260, 320},
         "BMME"},
        {"not movable: nothing moves, the end is a click",
         [](DragNode& p, Reports&) { p.setMovable(false); },
         {{P::Began, {200, 300}}, {P::Moved, {225, 300}}, {P::Moved, {250, 300}}, {P::Ended, {250, 300}}},
         {200, 300},
         "BC"},
        {"exactly 10 units and back: moving at that move, but a click",
         nullptr,
         {{P::Began, {200, 300}}, {P::Moved, {210, 300}, true}, {P::Moved, {200, 300}, false}, {P::Ended, {200, 300}}},
         {200, 300},
         "BMMC"},
        {"touch switched off in the began report silences the touch",
         [](DragNode& p, Reports& r) {
             // The recording callable is copied out before it is replaced, so the B is still
             // noted; the touch is then switched off from inside the report, and neither the move
             // nor the lift may be heard.
             auto began = p.dragBeganCallback;
             p.dragBeganCallback = [began](DragNode* n, const Vec2& at) {
                 began(n, at);
                 n->setTouchEnabled(false);
             };
             (void)r;
         },
         {{P::Began, {200, 300}}, {P::Moved, {240, 300}}, {P::Ended, {240, 300}}},
         {200, 300},
         "B"},
        {"a move out of the limit is dropped whole; the next adds only its own delta",
         [](DragNode& p, Reports&) { p.setLimitRect(Rect(0, 290, 640, 670)); },
         {{P::Began, {200, 300}}, {P::Moved, {200, 280}}, {P::Moved, {200, 295}}, {P::Ended, {200, 295}}},
         {200, 315},
         "BME"},
        {"under a parent at (100, 0) the limit holds the world target: in at world 330, out at 360",
         [](DragNode& p, Reports&) { p.setLimitRect(Rect(250, 0, 100, 960)); },
         {{P::Began, {300, 300}},
          {P::Moved, {330, 300}},
          {P::Moved, {360, 300}},
          {P::Moved, {340, 300}},
          {P::Ended, {340, 300}}},
         {210, 300},
         "BMME",
         {100, 0}},
        {"a zero-size rectangle away from the origin is still a limit",
         [](DragNode& p, Reports&) { p.setLimitRect(Rect(5, 5, 0, 0)); },
         {{P::Began, {200, 300}}, {P::Moved, {230, 300}}, {P::Ended, {230, 300}}},
         {200, 300},
         "BE"},
        {"11 units and back: a move end, not a click",
         nullptr,
         {{P::Began, {200, 300}}, {P::Moved, {200, 311}, true}, {P::Moved, {200, 300}, false}, {P::Ended, {200, 300}}},
         {200, 300},
         "BMME"},
        {"suppressed moves still follow the finger",
         [](DragNode& p, Reports&) { p.suppressMovedCallback = true; },
         {{P::Began, {200, 300}}, {P::Moved, {240, 310}}, {P::Ended, {240, 310}}},
         {240, 310},
         "BE"},
        {"a cancelled touch ends like a lifted one",
         nullptr,
         {{P::Began, {200, 300}}, {P::Moved, {240, 300}}, {P::Cancelled, {240, 300}}},
         {240, 300},
         "BME"},
        {"scaled to 0.5: grabbed on the drawn picture",
         [](DragNode& p, Reports&) { p.setScale(0.5f); },
         {{P::Began, {224, 314}}, {P::Moved, {234, 334}}, {P::Ended, {234, 334}}},
         {210, 320},
         "BME"},
        {"scaled to 0.5: missed just outside the drawn picture",
         [](DragNode& p, Reports&) { p.setScale(0.5f); },
         {{P::Began, {230, 300}}, {P::Moved, {260, 300}}, {P::Ended, {260, 300}}},
         {200, 300},
         ""},
        {"pull out vertically: 6 up first frees the prop",
         [](DragNode& p, Reports&) { p.axisMode = 1; },
         {{P::Began, {200, 300}}, {P::Moved, {202, 306}, true}, {P::Moved, {240, 340}, true}, {P::Ended, {240, 340}}},
         {238, 340},
         "BMME"},
        {"pull out vertically: 20 sideways first holds it for the whole touch",
         [](DragNode& p, Reports&) { p.axisMode = 1; },
         {{P::Began, {200, 300}}, {P::Moved, {220, 302}, false}, {P::Moved, {260, 360}, false}, {P::Ended, {260, 360}}},
         {200, 300},
         "BMME"},
        {"pull out vertically: a small sideways move holds it until the axis is clear",
         [](DragNode& p, Reports&) { p.axisMode = 1; },
         {{P::Began, {200, 300}}, {P::Moved, {207, 302}, false}, {P::Moved, {207, 312}, true}, {P::Ended, {207, 312}}},
         {200, 310},
         "BMME"},
        {"pull out horizontally: 6 sideways first frees the prop",
         [](DragNode& p, Reports&) { p.axisMode = 2; },
         {{P::Began, {200, 300}}, {P::Moved, {206, 303}, true}, {P::Moved, {250, 330}, true}, {P::Ended, {250, 330}}},
         {250, 327},
         "BMME"},
        {"pull out horizontally: 20 up first holds it",
         [](DragNode& p, Reports&) { p.axisMode = 2; },
         {{P::Began, {200, 300}}, {P::Moved, {203, 320}, false}, {P::Moved, {260, 330}, false}, {P::Ended, {260, 330}}},
         {200, 300},
         "BMME"},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene and prop for each row, since position, limits and axis mode would
        // otherwise carry over.
        SetUp();
        if (c.setup) c.setup(*prop, reports);
        // The prop keeps its (200, 300) inside the holder, so with the holder at (100, 0) it has
        // to be touched at (300, 300).
        if (c.parentAt != Vec2::ZERO) {
            RefPtr<Node> holder = Node::create();
            holder->setPosition(c.parentAt);
            scene->addChild(holder.get());
            holder->addChild(prop.get());
            Director::getInstance()->stepFrame();
        } else {
            stage();
        }
        for (const Step& s : c.steps) {
            touch(s.phase, s.at);
            // Asked right after the step, because isMoving can change back with the next move: it
            // is true at 10 units out and false again at the start point.
            if (s.movingAfter) {
                EXPECT_EQ(prop->isMoving(), *s.movingAfter) << "after the move to " << s.at.x;
            }
        }
        EXPECT_EQ(reports.letters, c.letters);
        EXPECT_NEAR(prop->getPositionX(), c.finalPosition.x, 1e-3f);
        EXPECT_NEAR(prop->getPositionY(), c.finalPosition.y, 1e-3f);
        // Every report carries the picture's centre in world space.
        if (!reports.letters.empty()) {
            // Adding the two positions is enough here because the holder is neither scaled nor
            // turned. It also relies on the prop standing still after its last report.
            EXPECT_NEAR(reports.lastPoint.x, c.parentAt.x + prop->getPositionX(), 1e-3f);
            EXPECT_NEAR(reports.lastPoint.y, c.parentAt.y + prop->getPositionY(), 1e-3f);
        }
        TearDown();
    }
}

// Follows one drag across the lower edge and shows the gap it leaves: the prop ends at 110 with
// the finger at 95, since the dropped step of 15 is not made up later.
TEST_F(DragNodeTest, GameLimitDropsMovesBelowNinety) {
    // The limit every scene's props get: origin (0, 90), the visible size.
    prop->setLimitRect(Rect(Vec2(0, 90), Director::getInstance()->getVisibleSize()));
    prop->setPosition(200, 120);
    stage();
    touch(TouchPhase::Began, {200, 120});
    touch(TouchPhase::Moved, {200, 100});
    EXPECT_EQ(prop->getPositionY(), 100.f);
    touch(TouchPhase::Moved, {200, 85}); // target 85: dropped whole, not clamped to 90
    EXPECT_EQ(prop->getPositionY(), 100.f);
    // Still the 20 down from the accepted move, although the finger itself is now 35 below where
    // it started.
    EXPECT_EQ(prop->getOffset(), Vec2(0, -20));
    touch(TouchPhase::Moved, {200, 95}); // +10 from the finger's last place
    EXPECT_EQ(prop->getPositionY(), 110.f);
    touch(TouchPhase::Ended, {200, 95});
    EXPECT_EQ(reports.letters, "BMME");
}

TEST_F(DragNodeTest, ActionPointFollowsThePictureInWorldSpace) {
    RefPtr<Node> holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2.f);
    scene->addChild(holder.get());
    // The point is in the picture's own coordinates, from its lower-left corner; without this call
    // it would be the middle, (50, 30).
    prop->setActionPoint({0, 0}); // the picture's lower-left corner
    holder->addChild(prop.get());
    Director::getInstance()->stepFrame();
    // Prop at (200, 300) in a holder scaled 2 at (100, 50); the picture's corner is 50, 30 to the lower left.
    Vec2 p = prop->getWorldSpaceActionPoint();
    // Works out to (400, 590): the holder's scale applies to the prop's position and to the
    // picture's half size, and its own position is added last.
    EXPECT_NEAR(p.x, 100 + 2 * (200 - 50), 1e-3f);
    EXPECT_NEAR(p.y, 50 + 2 * (300 - 30), 1e-3f);
    // Grabbed on the drawn picture and moved by world deltas.
    touch(TouchPhase::Began, {500, 600});
    touch(TouchPhase::Ended, {500, 600});
    EXPECT_EQ(reports.letters, "BC");
    // Reports carry the action point, here the corner at x 400; they give the centre elsewhere
    // because that is its default.
    EXPECT_NEAR(reports.lastPoint.x, p.x, 1e-3f);
}

TEST_F(DragNodeTest, BackGlidesHomeThenTakesTheZOrderAndCallsOnce) {
    stage();
    // Remembers (200, 300) as home, so it has to come before the prop is moved away.
    prop->setOrgPositionDefault();
    prop->setLocalZOrder(20);
    prop->setPosition(400, 600);
    int calls = 0;
    // The order 5 is for the landing; until then the prop keeps 20, so it stays in front while it
    // glides.
    prop->back(5, [&] { ++calls; });
    // Linear over 0.5 s: half way after 15 frames, one frame short of home after 29, home at 30.
    Director::getInstance()->stepFrames(15);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(prop->getPositionX(), 300.f, 1e-3f);
    EXPECT_NEAR(prop->getPositionY(), 450.f, 1e-3f);
    EXPECT_EQ(prop->getLocalZOrder(), 20);
    Director::getInstance()->stepFrames(14);
    EXPECT_EQ(calls, 0);
    // After 29 of 30 frames y is 600 - 300 * 29 / 30, which is 310.
    EXPECT_NEAR(prop->getPositionY(), 310.f, 1e-3f);
    EXPECT_EQ(prop->getLocalZOrder(), 20);
    Director::getInstance()->stepFrame();
    EXPECT_EQ(calls, 1);
    // Compared exactly, unlike the points on the way: the glide must land on home itself with no
    // rounding left over.
    EXPECT_EQ(prop->getPosition(), Vec2(200, 300));
    EXPECT_EQ(prop->getLocalZOrder(), 5);
    // As long again as the whole glide, to show that the callable does not repeat.
    Director::getInstance()->stepFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(DragNodeTest, ALaterBackCancelsTheFirstOnesCallable) {
    stage();
    prop->setOrgPosition({100, 100});
    int first = 0, second = 0;
    prop->back(1, [&] { ++first; });
    Director::getInstance()->stepFrames(10);
    prop->setOrgPosition({300, 300});
    prop->back(2, [&] { ++second; });
    // The first glide would have landed 20 frames into this stretch, so its count of 0 shows it
    // was cancelled and not merely late. The second needs 30 of the 40 frames.
    Director::getInstance()->stepFrames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(prop->getPosition(), Vec2(300, 300));
}

TEST_F(DragNodeTest, SwallowingDecidesWhetherAPropBelowHearsTheTouch) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing through");
        SetUp();
        RefPtr<DragNode> below = DragNode::create("prop.png");
        ASSERT_TRUE(below);
        below->setPosition(200, 300);
        Reports belowReports;
        belowReports.attach(*below);
        // Added before the prop at the same place, so the prop lies on top and gets the touch
        // first.
        scene->addChild(below.get());
        prop->swallowTouches = swallow;
        stage();
        touch(TouchPhase::Began, {200, 300});
        touch(TouchPhase::Ended, {200, 300});
        EXPECT_EQ(reports.letters, "BC");
        EXPECT_EQ(belowReports.letters, swallow ? "" : "BC");
        // Runs while belowReports still exists, as the lower prop's callables point at it.
        TearDown();
    }
}

TEST_F(DragNodeTest, CreationAndPictureSwap) {
    // A picture or frame that cannot be found gives an empty reference, so callers must check the
    // result before using it.
    EXPECT_FALSE(DragNode::create("missing.png"));
    EXPECT_FALSE(DragNode::createWithSpriteFrameName("no such frame"));
    // The cast picks the texture overload, which a bare nullptr would not do clearly.
    EXPECT_FALSE(DragNode::create(static_cast<Texture2D*>(nullptr)));
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage("prop.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(DragNode::create(texture.get()));

    EXPECT_EQ(prop->getContentSize(), Size(100, 60));
    EXPECT_EQ(prop->getActionPoint(), Vec2(50, 30));
    // The first picture sits at order 0, but one put in by setDragSprite goes to -1, behind
    // children of the prop at order 0.
    EXPECT_EQ(prop->getDragSprite()->getLocalZOrder(), 0);
    ASSERT_TRUE(testing_support::savePicture(dir.file("small.png"), 40, 20));
    RefPtr<Sprite> small = Sprite::create("small.png");
    RefPtr<Sprite> old = prop->getDragSprite(); // held, so the swap cannot free it under the test
    prop->setDragSprite(small.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(prop->getDragSprite(), small.get());
    EXPECT_EQ(small->getLocalZOrder(), -1);
    EXPECT_EQ(prop->getContentSize(), Size(40, 20));
    // The size follows the new picture but the action point does not: (50, 30) now lies outside
    // the 40 by 20 picture, whose middle is (20, 10). Code that wants the middle must set it again
    // after a swap.
    EXPECT_EQ(prop->getActionPoint(), Vec2(50, 30)); // kept as it was
    prop->setDragSprite(nullptr);                    // refused, the picture stays
    EXPECT_EQ(prop->getDragSprite(), small.get());
}

} // namespace
