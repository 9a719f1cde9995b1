#include <cmath>

#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "core/MenuLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "hotdog/HotdogCutBreadScene.h"
#include "hotdog/HotdogMixSauceScene.h"
#include "tests/game/hotdog/HotdogFixture.h"

using namespace engine;

namespace {

bool ticked(int row) { return MenuLayer::sIngredientVector[row]; }

bool inside(const Rect& outer, const Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

class MixSauceTest : public HotdogFixture {
protected:
    void SetUp() override {
        HotdogFixture::SetUp();
        mix = start<HotdogMixSauceScene>();
        ASSERT_TRUE(mix);
        seconds(1.1f);
    }

    void ingredients() {
        dragProp(mix->oilSpoon, mix->bowl->getPosition(), 10);
        dragProp(mix->mustardPlate, mix->bowl->getPosition(), 10);
        seconds(2.9f);
        ASSERT_TRUE(ticked(6));
        ASSERT_TRUE(ticked(3));
        seconds(1.1f);
        ASSERT_TRUE(mix->chilliSpoon);
        // Its way to the bowl passes over its dish, where it fills.
        press(mix->chilliSpoon->getPosition());
        moveTo(mix->chilliDish->getPosition(), 6);
        EXPECT_EQ(mix->chilliSpoon->dragState, 2);
        moveTo(mix->bowl->getPosition(), 10);
        lift();
        seconds(2.9f);
        ASSERT_TRUE(ticked(5));
        ASSERT_TRUE(mix->paprikaSpoon);
        press(mix->paprikaSpoon->getPosition());
        moveTo(mix->paprikaDish->getPosition() + Vec2(6, 0), 4);
        EXPECT_EQ(mix->paprikaSpoon->dragState, 2);
        moveTo(mix->bowl->getPosition(), 10);
        lift();
        seconds(3.4f);
        ASSERT_TRUE(ticked(4));
        ASSERT_TRUE(mix->whisk);
        ASSERT_TRUE(mix->whisk->getTouchEnabled());
    }

    // Small circles with the whisk; `moves` moves, a frame every five.
    void whisk(int moves) {
        for (int i = 0; i < moves; ++i) {
            const float a = static_cast<float>(i) * 0.6f;
            touch(TouchPhase::Moved, finger + Vec2(std::cos(a), std::sin(a)) * 6.f);
            if (i % 5 == 4) frames(1);
        }
    }

    HotdogMixSauceScene* mix = nullptr;
};

TEST_F(MixSauceTest, TheBowlLetsTheWhiskReachEveryRectangleItIsGiven) {
    // The whisk's snap point, its first rectangle and the rectangle of a later grab must fit
    // into each other, or a refused move strands it for good.
    const Rect b = mix->bowl->getBoundingBox();
    const Rect first(b.origin.x + 270, b.origin.y + 290, b.size.width - 360, b.size.height * 0.4f - 80);
    const Rect later(b.origin.x + 200, b.origin.y + 250, b.size.width - 220, b.size.height * 0.3f);
    const Vec2 snap = mix->bowl->getPosition() + Vec2(100, 100);
    EXPECT_TRUE(first.containsPoint(snap));
    EXPECT_TRUE(inside(later, first));
    EXPECT_GT(first.size.width, 30.f);
    EXPECT_GT(first.size.height, 30.f);
}

TEST_F(MixSauceTest, FourIngredientsThenEightHundredWhiskMovesOverTwoGrabs) {
    screenshot("sauce_1_ingredients");
    ASSERT_NO_FATAL_FAILURE(ingredients());
    screenshot("sauce_2_whisk");
    DragNode* w = mix->whisk;
    press(w->getPosition());
    moveTo(finger + Vec2(0, -4), 1);
    EXPECT_EQ(w->dragState, 1) << "the first move into the bowl snaps it";
    EXPECT_EQ(w->getPosition(), mix->bowl->getPosition() + Vec2(100, 100));
    EXPECT_EQ(mix->whiskCount, 0) << "the snap is not counted";
    // The snap point lies near the rectangle's lower edge: up a little first, then round and round.
    moveTo(finger + Vec2(0, 20), 1);
    whisk(449);
    EXPECT_EQ(mix->whiskCount, 450) << "no move refused inside the first rectangle";
    auto* sauce = dynamic_cast<Sprite*>(mix->sauceNode->getChildren().front().get());
    ASSERT_TRUE(sauce);
    EXPECT_EQ(mix->sauceNode->getChildrenCount(), 1u);
    EXPECT_EQ(sauce->getTexture(), TextureCache::getInstance()->addImage(mix->localPath("stir2.png")).get());
    screenshot("sauce_3_whisking");
    lift();
    // A later grab: the second rectangle, the count goes on.
    press(w->getPosition());
    whisk(350);
    EXPECT_EQ(mix->whiskCount, 0) << "done at 800";
    EXPECT_FALSE(w->getTouchEnabled());
    EXPECT_FLOAT_EQ(mix->sauceNode->getRotation(), 801.f);
    lift();
    screenshot("sauce_4_done");
    seconds(3.2f);
    EXPECT_TRUE(findOnStage<HotdogCutBreadScene>());
}

TEST_F(MixSauceTest, AnEmptyScoopDoesNothingOverTheBowlAndTheChilliWaitsForBoth) {
    dragProp(mix->oilSpoon, mix->bowl->getPosition(), 10);
    seconds(4.f);
    EXPECT_FALSE(mix->chilliSpoon) << "the mustard is not in yet";
    dragProp(mix->mustardPlate, mix->bowl->getPosition(), 10);
    seconds(1.7f);
    ASSERT_TRUE(mix->chilliSpoon);
    // Straight past the dish's far side into the bowl would fill it; a spoon lifted high never fills.
    mix->chilliSpoon->dragState = 1;
    mix->chilliSpoon->setPosition(mix->bowl->getPosition() + Vec2(0, 300));
    press(mix->chilliSpoon->getPosition());
    moveTo(mix->bowl->getPosition(), 10);
    lift();
    EXPECT_EQ(mix->chilliSpoon->dragState, 1);
    EXPECT_TRUE(mix->chilliSpoon->getTouchEnabled()) << "an empty spoon is not poured";
}

} // namespace
