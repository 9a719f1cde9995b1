/*
 * Drives the rolling step of the burger game with simulated touches and checks its move counter,
 * stages, pictures and drag states. The fixture enters the scene, and its helpers rub until a
 * given move count or carry one patty through drop, rub, pats and the drag to the row. One test
 * follows a single patty past each threshold, the other repeats the round three times until the
 * fry step comes in.
 */
#include <gtest/gtest.h>

#include "Unit/TouchLayer.h"
#include "burger/BurgerFryBeafScene.h"
#include "burger/BurgerRollBeafScene.h"
#include "core/DragNode.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "tests/game/burger/BurgerFixture.h"

using namespace engine;

namespace {

class BurgerRollTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        step = enter<BurgerRollBeafScene>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use step without
        // a null check.
        ASSERT_TRUE(step);
    }
    Vec2 board() const { return step->rollBoard->getPosition(); }
    Vec2 ball() const { return step->rollPatty->getPosition(); }
    // Rubs the patty on the board until `moves` moves have counted; the finger stays down.
    void rubTo(int moves) {
        // Touches land 10 left of the patty on an even count and 10 right on an odd one, so
        // consecutive touches differ. If a move is not counted the assertion leaves the helper,
        // which also keeps this loop from running forever.
        while (step->rollMoveCount < moves) {
            const int before = step->rollMoveCount;
            touch(TouchPhase::Moved, ball() + Vec2(step->rollMoveCount % 2 ? 10.f : -10.f, 0));
            ASSERT_EQ(step->rollMoveCount, before + 1);
        }
    }
    // One patty from the bowl to the row beside the board.
    void makePatty() {
        dragNode(step->rollPatty, board() + Vec2(0, 10));
        ASSERT_EQ(step->rollPatty->dragState, 2);
        touch(TouchPhase::Began, ball());
        rubTo(240);
        touch(TouchPhase::Ended, ball());
        // After 240 moves the stage is 3, the lift makes it 4, and three taps away from the patty
        // bring it to 7, when it can be dragged to the row.
        for (int pat = 0; pat < 3; ++pat)
            tap({100, 150});
        ASSERT_EQ(step->rollStage, 7);
        dragNode(step->rollPatty, ball() + Vec2(-60, 0));
    }

    BurgerRollBeafScene* step = nullptr;
};

TEST_F(BurgerRollTest, BallIsRolledFlatPattedAndLaidInTheRow) {
    seconds(0.5f);
    dragNode(step->rollPatty, {320, 500});
    EXPECT_EQ(step->rollPatty->dragState, 0) << "the ball cannot be touched before it has arrived";
    seconds(0.6f);

    // Dropped beside the board it stays carried; the bowl shows one ball fewer from the first touch on.
    dragNode(step->rollPatty, {600, 600});
    EXPECT_EQ(step->rollPatty->dragState, 1);
    EXPECT_TRUE(shows(step->rollBowlMeat, "bowl_beef2.png"));
    dragNode(step->rollPatty, board());
    ASSERT_EQ(step->rollPatty->dragState, 2);
    EXPECT_FALSE(step->rollPatty->isVisible());
    EXPECT_TRUE(step->rollPattyGrid->isVisible());
    EXPECT_TRUE(shows(step->rollBowlMeat, "bowl_beef2.png"));

    // 79 and 80 stand on either side of the first threshold; 300 goes past the last one to show
    // that more rubbing changes neither stage nor picture.
    struct Stop {
        int moves, stage;
        const char* picture;
    };
    const Stop stops[] = {{79, 0, "beef_patty1.png"},
                          {80, 1, "beef_patty2.png"},
                          {160, 2, "beef_patty3.png"},
                          {240, 3, "beef_patty4.png"},
                          {300, 3, "beef_patty4.png"}};
    touch(TouchPhase::Began, ball());
    EXPECT_GT(step->rollPattyGrid->getNumberOfRunningActions(), 0u) << "a touch on the patty ripples it";
    touch(TouchPhase::Moved, ball() + Vec2(300, 300));
    EXPECT_EQ(step->rollMoveCount, 0) << "rubbing off the patty counts nothing";
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.moves);
        rubTo(stop.moves);
        EXPECT_EQ(step->rollStage, stop.stage);
        EXPECT_TRUE(shows(step->rollPattyFlat, stop.picture));
    }
    touch(TouchPhase::Ended, ball());
    EXPECT_EQ(step->rollStage, 4) << "the rolling finger's lift is no pat";
    EXPECT_EQ(step->rollPattyGrid->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(shows(step->rollPattyFlat, "beef_patty4.png"));
    const char* pats[] = {"beef_patty5.png", "beef_patty6.png", "beef_patty7.png"};
    for (const char* picture : pats) {
        tap({100, 150});
        EXPECT_TRUE(shows(step->rollPattyFlat, picture)) << picture;
    }
    EXPECT_EQ(step->rollStage, 7);
    EXPECT_TRUE(step->rollPatty->isVisible());
    EXPECT_FALSE(step->rollTouchLayer->getToucnEable());
    screenshot("burger-roll-patted");

    // A plain tap does nothing; a moved release lays it in the row.
    tap(ball());
    EXPECT_EQ(step->rollPattiesDone, 0);
    dragNode(step->rollPatty, ball() + Vec2(-50, 0));
    EXPECT_EQ(step->rollPattiesDone, 1);
    // Drag state and stage are back at 0, ready for the next ball.
    EXPECT_EQ(step->rollPatty->dragState, 0);
    EXPECT_EQ(step->rollStage, 0);
}

TEST_F(BurgerRollTest, ThirdPattyEndsTheStepAndTheFryStepFollows) {
    seconds(1.1f);
    // An assertion inside makePatty ends just that helper, so the count is checked after each
    // round to catch one that stopped early.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        makePatty();
        EXPECT_EQ(step->rollPattiesDone, n + 1);
    }
    EXPECT_TRUE(shows(step->rollBowlMeat, "bowl_beef4.png"));
    EXPECT_FALSE(step->rollPatty->getTouchEnabled());
    EXPECT_EQ(plays("done.mp3"), 1u);
    screenshot("burger-roll-done");
    ASSERT_TRUE(waitFor<BurgerFryBeafScene>(3.5f));
}

} // namespace
