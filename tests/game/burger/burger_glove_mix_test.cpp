/*
 * Covers two steps worked by counted finger moves: pulling on the glove and kneading the meat. In
 * both, a touch must move over the right area to count, and a set number of such moves advances
 * the stage. The helpers therefore feed single moves and watch the step's counter, not a fixed
 * path. Animations lock input or delay the end, and the tests check what is ignored meanwhile.
 */
#include <gtest/gtest.h>

#include "Unit/TouchLayer.h"
#include "burger/BurgerMixScene.h"
#include "burger/BurgerRollBeafScene.h"
#include "burger/BurgerWearGloveScene.h"
#include "core/DragNode.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "tests/game/burger/BurgerFixture.h"

using namespace engine;

namespace {

class BurgerGloveTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        step = enter<BurgerWearGloveScene>();
        ASSERT_TRUE(step);
    }
    Vec2 handAt() const { return step->gloveHand->getPosition(); }
    // One stroke onto the glove: a touch just off the stroke area that moves into it.
    void strokeGlove() {
        // Starts 40 units above the target and comes down in moves of 8, so five moves carry the
        // finger into the area.
        const Vec2 target = step->gloveStrokeTarget->getPosition();
        stroke(target + Vec2(0, 40), target, 8.f);
    }
    // Drags the glove over the hand until `moves` moves have overlapped it (the drag is held).
    void overlap(int moves) {
        const Vec2 start = step->gloveNode->getPosition();
        touch(TouchPhase::Began, start);
        Vec2 at = start;
        const Vec2 onHand = handAt() + Vec2(-120, 200);
        while (at.distance(onHand) > 8.f) {
            // Scales the remaining way to a length of 8: at 40 units the factor is 0.2. The loop
            // stops within 8 units, so the finger cannot overshoot.
            at = at + (onHand - at) * (8.f / at.distance(onHand));
            touch(TouchPhase::Moved, at);
            if (step->gloveMoveCount > 0) break;
        }
        // Small steps of 2 units left and right keep the glove over the hand while each move adds
        // to the count. The guard turns a count that no longer grows into a failure instead of an
        // endless loop.
        for (int guard = 0; step->gloveMoveCount < moves; ++guard) {
            ASSERT_LT(guard, 100) << "the glove stopped overlapping the hand";
            at = at + Vec2(guard % 2 ? 2.f : -2.f, 0);
            touch(TouchPhase::Moved, at);
        }
    }

    BurgerWearGloveScene* step = nullptr;
};

TEST_F(BurgerGloveTest, TakesHoldOnTheTenthOverlappingMoveThenFourStrokesPullItOn) {
    // With the 0.6 s below this makes 2.1 s, just past the glove's arrival, so the first drag
    // falls before it and must leave no trace.
    seconds(1.5f);
    dragNode(step->gloveNode, {300, 600});
    EXPECT_EQ(step->gloveNode->dragState, 0) << "not touchable before it has arrived";
    seconds(0.6f);

    overlap(9);
    EXPECT_TRUE(step->gloveNode->getTouchEnabled()) << "nine overlapping moves do not take hold";
    // One more move inside the same touch, since the count continues from nine.
    touch(TouchPhase::Moved, step->gloveNode->getPosition() + Vec2(1, 0));
    EXPECT_EQ(step->gloveMoveCount, 10);
    EXPECT_FALSE(step->gloveNode->getTouchEnabled()) << "the tenth does; the drag ends there";
    touch(TouchPhase::Ended, step->gloveNode->getPosition());
    const float takenScale = step->gloveHand->getScale();
    EXPECT_FLOAT_EQ(takenScale, 1.f);
    seconds(2.1f);
    EXPECT_EQ(step->gloveStage, 1);
    EXPECT_NEAR(step->gloveHand->getScale(), 0.7f, 1e-3f);

    // Hand scales after each of the four strokes. Taking hold was stage 1, so stroke n ends at
    // stage n + 2, which is also the index of the glove's offset from the hand: the first stroke
    // checks entry 2.
    const float handScales[] = {0.76f, 0.8f, 0.98f, 1.f};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        strokeGlove();
        strokeGlove(); // a second stroke during the animation counts nothing
        seconds(2.1f);
        EXPECT_EQ(step->gloveStage, n + 2);
        EXPECT_NEAR(step->gloveHand->getScale(), handScales[n], 1e-3f);
        const Vec2 off = step->gloveNode->getPosition() - handAt();
        EXPECT_NEAR(off.x, BurgerWearGloveScene::sGloveOffsets[static_cast<size_t>(n) + 2].x, 0.5f);
        EXPECT_NEAR(off.y, BurgerWearGloveScene::sGloveOffsets[static_cast<size_t>(n) + 2].y, 0.5f);
    }
    EXPECT_EQ(plays("done.mp3"), 1u);
    EXPECT_NEAR(step->gloveNode->getScale(), 1.f, 1e-3f);
    screenshot("burger-glove-on");
    ASSERT_TRUE(waitFor<BurgerMixScene>(3.5f));
}

class BurgerMixTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        step = enter<BurgerMixScene>();
        ASSERT_TRUE(step);
    }
    Vec2 inBowl() const { return step->mixBowl->getPosition(); }
    // The ripple is an action found by its tag; null means it was stopped or never started.
    bool rippling() const { return step->mixMeatGrid->getActionByTag(BurgerMixScene::mixRippleTag) != nullptr; }

    BurgerMixScene* step = nullptr;
};

TEST_F(BurgerMixTest, LiftingAFingerDuringTheArrivalStopsTheRippleButNotTheSlide) {
    seconds(0.5f);
    // The moves count although the bowl is still sliding in, and the lift at the end of rub()
    // stops only the ripple.
    rub(step->mixBowl->getPosition(), 3);
    EXPECT_EQ(step->mixMoveCount, 3) << "the touch layer starts on";
    EXPECT_FALSE(rippling());
    seconds(0.6f);
    EXPECT_NEAR(step->mixMeatGrid->getPositionX(), 330.f, 0.5f) << "the meat still arrives";
    EXPECT_NEAR(step->mixBowl->getPositionX(), 320.f, 0.5f);
}

TEST_F(BurgerMixTest, EveryFourthStageShowsTheNextMixtureAndTheTwentiethEndsTheStep) {
    seconds(2.1f);
    // Kept to measure the rise of 50 units at the end.
    const float restY = step->mixMeatGrid->getPositionY();
    rub(inBowl() + Vec2(500, 0), 30);
    EXPECT_EQ(step->mixMoveCount, 0) << "moves outside the bowl count nothing";

    struct Stop {
        int moves, stage;
        const char* picture;
    };
    // Forty moves make a stage and four stages change the picture: 160 moves are stage 4 and
    // bowl_2, 640 are stage 16 and bowl_5. The stops at 39, 159 and 799 check the move just before
    // a change.
    const Stop stops[] = {{39, 0, "bowl_1.png"},  {40, 1, "bowl_1.png"},   {159, 3, "bowl_1.png"},
                          {160, 4, "bowl_2.png"}, {640, 16, "bowl_5.png"}, {799, 19, "bowl_5.png"}};
    touch(TouchPhase::Began, inBowl());
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.moves);
        // One touch is held through all stops and the count carries over, so going from 160 to 640
        // takes 480 moves, well under the guard.
        for (int guard = 0; step->mixMoveCount < stop.moves; ++guard) {
            ASSERT_LT(guard, 1000) << "moves inside the bowl stopped counting";
            touch(TouchPhase::Moved, inBowl() + Vec2(guard % 2 ? 6.f : -6.f, 0));
        }
        EXPECT_EQ(step->mixStage, stop.stage);
        EXPECT_TRUE(shows(step->mixMeat, stop.picture));
    }
    EXPECT_TRUE(rippling());
    EXPECT_TRUE(step->mixHand->getActionByTag(BurgerMixScene::mixRippleTag));
    touch(TouchPhase::Ended, inBowl());
    EXPECT_FALSE(rippling()) << "a lift stops the ripple";
    EXPECT_FALSE(step->mixHand->getActionByTag(BurgerMixScene::mixRippleTag));

    // Only the first of these three moves counts, as it makes 800 and switches the touch layer
    // off.
    rub(inBowl(), 3, false);
    EXPECT_EQ(step->mixMoveCount, 800);
    EXPECT_TRUE(shows(step->mixMeat, "bowl_6.png"));
    EXPECT_FALSE(step->mixTouchLayer->getToucnEable());
    for (int i = 0; i < 20; ++i)
        touch(TouchPhase::Moved, inBowl() + Vec2(static_cast<float>(i % 3), 0));
    touch(TouchPhase::Ended, inBowl());
    EXPECT_EQ(step->mixMoveCount, 800) << "moves after the end are ignored";
    // Unlike the earlier lift, this one comes after the touch layer is off, so it no longer stops
    // the ripple.
    EXPECT_TRUE(rippling()) << "the ripple goes on after the step is complete";
    // The end takes 2 s plus 0.5 s; 2.4 s and then 2.6 s lie on either side of it.
    seconds(2.4f);
    EXPECT_EQ(plays("done.mp3"), 0u);
    seconds(0.2f); // the hand left (2 s), the bowl and meat rose (0.5 s)
    EXPECT_EQ(plays("done.mp3"), 1u);
    EXPECT_NEAR(step->mixMeatGrid->getPositionY(), restY + 50.f, 0.5f);
    screenshot("burger-mix-done");
    ASSERT_TRUE(waitFor<BurgerRollBeafScene>(3.f));
}

} // namespace
