/*
 * Checks the frying step: the tilt rule by itself, then oil, patties, flips and plating on the
 * running scene. The helpers follow the player's order, and each one waits until the props for the
 * next are in place, so they must be called in that order. The accelerometer is on only while a
 * flip is awaited, and the tests use that switch as the sign that the first side is done. Tilts
 * come either from an injected sample or from a held arrow key.
 */
#include <gtest/gtest.h>

#include "burger/BurgerDecorateScene.h"
#include "burger/BurgerFryBeafScene.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/game/burger/BurgerFixture.h"

using namespace engine;

namespace {

using Step = BurgerFryBeafScene;

TEST(BurgerFlipTilt, OnlyASidewaysTiltOrTheTopTurnedDownFlips) {
    struct Case {
        double x, y;
        bool flips;
        const char* what;
    };
    // The cases fix both thresholds from each side. Sideways, 0.8 flips because as a float it is
    // about 0.800000012, which is above the double 0.8; for the top, exactly 0.4 does not flip,
    // while 0.45 does.
    const Case cases[] = {
        {0.0, -1.0, false, "held upright"},        {0.0, 0.0, false, "flat on the table"},
        {-0.85, -0.5, true, "tilted left"},        {0.5, -0.5, false, "a little to the right"},
        {0.5, 0.45, true, "top turned down"},      {0.8, -0.6, true, "0.8 narrowed to single precision is above 0.8"},
        {0.0, 0.4, false, "0.4 is not above 0.4"}, {0.0, -0.9, false, "top tilted toward the player"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Step::isFlipTilt(c.x, c.y), c.flips) << c.what;
}

class BurgerFryTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        step = enter<Step>();
        ASSERT_TRUE(step);
        seconds(3.6f); // pan, bottle and spoon have arrived
    }
    void TearDown() override {
        // A test that stops between press and release would leave the key held, so it is let go
        // here too, before the base fixture is torn down.
        if (view) view->tilt().setKeyHeld(KeyCode::Right, false);
        BurgerFixture::TearDown();
    }

    // Needs the spoon at home and touchable. dragState 1 means it is loaded; without that the
    // stroke to the stove would pour nothing. The last wait covers the pour and the way back.
    void spoonOil() {
        DragNode* spoon = step->oilSpoon;
        dragNode(spoon, step->oilBottle->getPosition());
        ASSERT_EQ(spoon->dragState, 1);
        seconds(0.35f);
        dragNode(spoon, step->stove->getPosition());
        seconds(3.4f);
    }
    // The second spoonful is what brings the patties in, so putPatty() may only follow this.
    void addOil() {
        spoonOil();
        ASSERT_EQ(step->oilPourCount, 1);
        spoonOil();
        ASSERT_EQ(step->oilPourCount, 2);
        seconds(1.f); // the patties arrive
    }
    // The leftmost raw patty into the pan.
    DragNode* putPatty() {
        // The list must not be empty, since back() on an empty vector is undefined; it holds three
        // patties at first and none after the third is plated.
        DragNode* patty = step->rawPatties.back();
        dragNode(patty, step->pan->getPosition() + Vec2(60, 20));
        return patty;
    }
    // Frames until the first side is fried and the shake hint waits.
    void fryFirstSide() {
        // Frying a side takes about 14 s, and the accelerometer coming on shows that the step now
        // listens for a tilt.
        seconds(14.05f);
        ASSERT_TRUE(Director::getInstance()->isAccelerometerEnabled());
    }
    // A full sideways sample of 1.0 is above the 0.8 threshold. One frame lets the step receive
    // it, and the second after that covers the turn in the air.
    void flip() {
        Director::getInstance()->injectAcceleration({1.0, 0.0, 0.0, 0.0});
        frames(1);
        seconds(1.05f);
    }
    void shovelToPlate() {
        seconds(1.05f); // the shovel comes in
        ASSERT_TRUE(step->shovel);
        DragNode* shovel = step->shovel;
        // The blade (the action point) onto the patty, then onto the left plate.
        const Vec2 blade = shovel->getWorldSpaceActionPoint();
        // The shift is measured from the blade but applied to the shovel's position, so the blade
        // lands on the patty and not the shovel's origin. A blade at (100, 200) and a patty at
        // (300, 250) move the shovel by (200, 50).
        const Vec2 overPatty = step->pattyInPan->getPosition() - blade;
        dragNode(shovel, shovel->getPosition() + overPatty, 8.f, false);
        // The drag above kept the finger down; the patty is taken up, dragState 1, by the time of
        // this lift.
        touch(TouchPhase::Ended, shovel->getPosition());
        ASSERT_EQ(shovel->dragState, 1);
        seconds(1.05f); // the left plate comes in
        // The action point has travelled with the shovel, so it is read again.
        const Vec2 overPlate = step->leftPlate->getPosition() - shovel->getWorldSpaceActionPoint();
        dragNode(shovel, shovel->getPosition() + overPlate);
        ASSERT_EQ(shovel->dragState, 2);
        seconds(1.05f); // the raw patties come back
    }

    Step* step = nullptr;
};

TEST_F(BurgerFryTest, TwoSpoonfulsOfOilThenThePattiesArrive) {
    EXPECT_FALSE(Director::getInstance()->isAccelerometerEnabled());
    spoonOil();
    EXPECT_EQ(step->oilPourCount, 1);
    // The oil in the pan grows with each spoonful, to 0.6 and then to full size.
    EXPECT_NEAR(step->panOil->getScale(), 0.6f, 1e-3f);
    EXPECT_EQ(step->oilSpoon->dragState, 0) << "home again, empty";
    EXPECT_TRUE(step->rawPatties.empty());
    spoonOil();
    EXPECT_NEAR(step->panOil->getScale(), 1.f, 1e-3f);
    EXPECT_FALSE(step->oilSpoon->getTouchEnabled()) << "the spoon leaves for good, still loaded";
    seconds(1.f);
    ASSERT_EQ(step->rawPatties.size(), 3u);
    for (DragNode* patty : step->rawPatties)
        EXPECT_TRUE(patty->getTouchEnabled());
    EXPECT_EQ(plays("add_water.mp3"), 2u);
}

TEST_F(BurgerFryTest, UprightPhoneDoesNotFlipButTheArrowKeyTiltDoes) {
    addOil();
    DragNode* patty = putPatty();
    ASSERT_EQ(step->fryingPatty, patty);
    EXPECT_FALSE(Director::getInstance()->isAccelerometerEnabled()) << "off while the first side fries";
    // The same sample that flips a patty in flip() must do nothing here, because the accelerometer
    // is off.
    Director::getInstance()->injectAcceleration({1.0, 0.0, 0.0, 0.0});
    seconds(1.f);
    EXPECT_EQ(step->flipCount, 0);

    // Only one patty at a time: the others are away while it fries.
    DragNode* other = step->rawPatties.front();
    EXPECT_FALSE(other->getTouchEnabled()) << "the others are off screen and untouchable";

    fryFirstSide();
    EXPECT_TRUE(shows(step->pattyInPan, "beef_patty6.png"));
    // The headless view reports a phone held upright every frame: no flip.
    seconds(1.f);
    EXPECT_EQ(step->flipCount, 0);
    ASSERT_TRUE(Director::getInstance()->isAccelerometerEnabled());
    screenshot("burger-fry-waiting-for-tilt");

    // The right arrow key leans the phone until the patty flips.
    LogCapture log;
    view->tilt().setKeyHeld(KeyCode::Right, true);
    seconds(0.6f);
    view->tilt().setKeyHeld(KeyCode::Right, false);
    // flipCount tells the sides apart: 1 while the second side fries, back to 0 once the shovel is
    // called in.
    EXPECT_EQ(step->flipCount, 1);
    EXPECT_FALSE(Director::getInstance()->isAccelerometerEnabled());
    EXPECT_TRUE(log.contains("====x,y,z "));
    seconds(1.f);
    EXPECT_TRUE(shows(step->pattyInPan, "beef_patty0.png")) << "the raw side is up";
    EXPECT_NEAR(step->pattyInPan->getRotationX(), 180.f, 0.01f);
    EXPECT_FALSE(step->shovel);
    seconds(14.1f);
    EXPECT_TRUE(step->shovel) << "the second side is done";
    EXPECT_EQ(step->flipCount, 0);
}

TEST_F(BurgerFryTest, LeavingWhileAFlipIsAwaitedSwitchesTheAccelerometerOff) {
    addOil();
    putPatty();
    fryFirstSide();
    // Replaced by an empty scene, so that nothing but the leaving step could have changed the
    // accelerometer.
    Director::getInstance()->replaceScene(Scene::create());
    frames(2);
    EXPECT_FALSE(Director::getInstance()->isAccelerometerEnabled()) << "the next scene gets no tilt samples";
}

TEST_F(BurgerFryTest, ThreePattiesFriedFlippedAndPlatedEndTheStepAndTheDecorateStepFollows) {
    addOil();
    // Distances in x from the left plate, in plating order, so the three patties do not cover each
    // other fully.
    const float offsets[] = {60, 20, -20};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        putPatty();
        fryFirstSide();
        flip();
        seconds(14.1f);
        shovelToPlate();
        EXPECT_EQ(step->platedCount, n + 1);
        EXPECT_EQ(plays("fry.mp3"), static_cast<size_t>(n + 1)) << "one sizzle through both sides, stopped at the lift";
        EXPECT_FALSE(step->fryingPatty);
        auto plated = findAll<Sprite>(step->contentLayer);
        // Plated patties are told by z-order 5 together with the fried picture. On later rounds
        // several match, and the last one found is taken as the newest.
        Sprite* last = nullptr;
        for (Sprite* s : plated)
            if (s->getLocalZOrder() == 5 && shows(s, "beef_patty6.png")) last = s;
        ASSERT_TRUE(last);
        EXPECT_NEAR(last->getPositionX() - step->leftPlate->getPositionX(), offsets[n], 0.01f);
        EXPECT_NEAR(last->getScale(), 0.8f, 1e-3f);
    }
    EXPECT_TRUE(step->rawPatties.empty());
    EXPECT_EQ(plays("done.mp3"), 1u);
    screenshot("burger-fry-done");
    EXPECT_TRUE(shown<Step>()) << "the step stays for its praise";
    // shown() is null during a transition, so the fade has to be caught frame by frame: 180 frames
    // are 3 s.
    bool faded = false;
    for (int i = 0; i < 180 && !shown<BurgerDecorateScene>(); ++i, frames(1))
        faded = faded || Director::getInstance()->isInTransition();
    EXPECT_TRUE(faded) << "the decorate step fades in";
    EXPECT_TRUE(shown<BurgerDecorateScene>()) << "the decorate step replaces the fry step";
    // A stack of one proves the decorate step replaced this one and was not pushed over it.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
}

} // namespace
