/*
 * Drives the potato-frying step frame by frame with simulated drags, and checks its doneness timer
 * alone with progress bars of several widths. The scene tests begin with start(); two of them go
 * on to pourAndFry(), which empties the plate into the basket and lowers it into the oil. From
 * there one lifts the basket in time and the other leaves it until the fries burn. Results are
 * read from the scene's own fields, the shared ticks in MenuLayer, the recorded sounds and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <map>

#include "Unit/ProgressBarNew.h"
#include "core/MenuLayer.h"
#include "engine/audio/AudioEvent.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "fries/FriesDecorateScene.h"
#include "fries/FriesFryPotatoScene.h"
#include "tests/game/fries/FriesFixture.h"

using namespace engine;

namespace {

// showsDoneness() builds picture names on this: a fry with tag 5 at doneness 6 must show
// fry/2_6.png, since 5 % 4 + 1 is 2.
const std::string kFolder = "content/make/fries/2/";

} // namespace

class FriesFryTimer : public FriesFixture {};

// The fries must be ready, burn and come again whatever the width of the timer's fill.
TEST_F(FriesFryTimer, EveryFillWidthBurnsAndRetriesWithTheBurntStageApart) {
    for (int width : {60, 104, 112, 180, 320}) {
        SCOPED_TRACE(width);
        const std::string fill = writePicture("fill" + std::to_string(width) + ".png", width, 20, {255, 255, 255, 255});
        RefPtr<ProgressBarNew> bar = ProgressBarNew::create(fill, fill, fill, 1);
        ASSERT_NE(bar, nullptr);
        const FriesFryPotatoScene::TimerZones zones = FriesFryPotatoScene::timerZones(static_cast<float>(width));
        // From 180 wide the zones are fixed at 70 and 104. A 60 wide fill is narrower than both,
        // so below 180 only the stage order and the gaps are checked.
        if (width >= 180) {
            EXPECT_EQ(zones.ready, 70);
            EXPECT_EQ(zones.burnt, 104);
        }
        bar->setFlag(zones.ready, zones.burnt, 5, 2, 2);
        std::map<int, int> frameOf;
        int frame = 0;
        // emplace keeps the first frame of a stage, so a stage reported twice does not move its
        // time.
        bar->onStageCallback = [&](ProgressBarNew*, int stage) { frameOf.emplace(stage, frame); };
        scene->addChild(bar);
        bar->beginProgress(50);
        for (; frame < 1800 && !frameOf.count(9); ++frame)
            frames(1);
        // Must hold before the comparisons, because operator[] would quietly insert frame 0 for a
        // stage that was not reported.
        ASSERT_EQ(frameOf.size(), 9u);
        for (int s = 2; s <= 9; ++s)
            EXPECT_LT(frameOf[s - 1], frameOf[s]) << s;
        // Ready to lift for a while, burnt at least a second before it darkens again.
        EXPECT_GE(frameOf[7] - frameOf[5], 60);
        EXPECT_GE(frameOf[8] - frameOf[7], 60);
        EXPECT_NEAR(frameOf[9], 1667, 3);
    }
}

class FriesFryStep : public FriesFixture {
protected:
    FriesFryPotatoScene* start() {
        FriesFryPotatoScene* s = runAlone<FriesFryPotatoScene>();
        return s;
    }
    // Every fry is between the basket's walls, not fallen out or left behind.
    static void expectFriesInBasket(FriesFryPotatoScene* s) {
        Rect box = s->basketBack->getBoundingBox();
        box.size.height += 80; // tops may stand out of the basket
        for (Sprite* fry : s->fries) {
            // A fry's position is relative to its parent, so it is converted to world space before
            // the test against the box.
            const Vec2 at = fry->getParent()->convertToWorldSpace(fry->getPosition());
            EXPECT_TRUE(box.containsPoint(at)) << "fry " << fry->getTag() << " at " << at.x << ", " << at.y;
        }
    }
    // An empty basket counts as false, so waiting on this cannot succeed while there are no fries.
    static bool showsDoneness(FriesFryPotatoScene* s, int doneness) {
        for (Sprite* fry : s->fries)
            if (!shows(fry, kFolder + "fry/" + std::to_string(fry->getTag() % 4 + 1) + "_" + std::to_string(doneness) +
                                ".png"))
                return false;
        return !s->fries.empty();
    }
    // The plate poured over the oil, the fries settled, the basket put into the oil.
    void pourAndFry(FriesFryPotatoScene* s, bool shots) {
        ASSERT_TRUE(waitFor([s] { return s->plate && s->plate->getTouchEnabled(); }, 1500));
        DragNode* plate = s->plate;
        ASSERT_EQ(s->fries.size(), 30u);
        EXPECT_TRUE(showsDoneness(s, 1));
        if (shots) screenshot("fries_fry_1_plate");
        slowDrag(plate->getPosition(), s->oil->getPosition() + Vec2(0, 120), 14);
        DragNode* basket = s->basket;
        // The basket takes touches only once the poured fries have settled.
        ASSERT_TRUE(waitFor([basket] { return basket->getTouchEnabled(); }, 600));
        expectFriesInBasket(s);
        if (shots) screenshot("fries_fry_2_poured");
        // Anywhere: it goes into the oil.
        slowDrag(basket->getPosition(), basket->getPosition() + Vec2(60, -80), 8);
        EXPECT_EQ(basket->dragState, 1);
        // The basket snaps to 20 below its origin; the 60 sideways of the drag is not kept.
        EXPECT_EQ(basket->getPosition(), basket->getOrgPosition() + Vec2(0, -20));
        seconds(0.5f);
        expectFriesInBasket(s);
    }
};

TEST_F(FriesFryStep, LiftedWhenGoldenTheFriesGoToTheBoxStep) {
    FriesFryPotatoScene* s = start();
    ASSERT_NE(s, nullptr);
    seconds(14.0f);
    // The ticks lie in one flat vector, kRows to a block: this is entry 1 of block 4, and the salt
    // below is entry 2.
    EXPECT_TRUE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 1]);
    screenshot("fries_fry_0_thermometer");
    // A failed ASSERT only leaves the helper it stands in, so this wrapper is what ends the test.
    ASSERT_NO_FATAL_FAILURE(pourAndFry(s, true));
    // Salt on the oil while frying.
    ASSERT_TRUE(waitFor([s] { return s->salt && s->salt->getTouchEnabled(); }, 120));
    slowDrag(s->salt->getPosition(), s->oil->getPosition() + Vec2(60, 140), 14);
    seconds(0.8f);
    screenshot("fries_fry_3_salting");
    EXPECT_FALSE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 2]);
    seconds(1.8f); // ticked 2.5 s after the drop
    EXPECT_TRUE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 2]);
    DragNode* basket = s->basket;
    // Touch alone is not enough: the basket also takes touches before it is lowered, and dragState
    // 1 marks it as in the oil.
    ASSERT_TRUE(waitFor([basket] { return basket->getTouchEnabled() && basket->dragState == 1; }, 1200));
    EXPECT_TRUE(showsDoneness(s, 6));
    EXPECT_EQ(plays("fry_ok.mp3"), 1u);
    screenshot("fries_fry_4_golden");
    slowDrag(basket->getPosition(), basket->getPosition() + Vec2(0, 120), 12);
    EXPECT_EQ(basket->getPosition(), Vec2(320, 256));
    // Paused: no stage changes the fries any more.
    seconds(8.0f);
    // The next step's scene is running by now, so s and basket are not read again.
    EXPECT_NE(running<FriesDecorateScene>(), nullptr);
}

TEST_F(FriesFryStep, LeftInTheOilTheFriesBurnAndANewPlateComes) {
    FriesFryPotatoScene* s = start();
    seconds(17.0f);
    ASSERT_NO_FATAL_FAILURE(pourAndFry(s, false));
    DragNode* basket = s->basket;
    ASSERT_TRUE(waitFor([s] { return showsDoneness(s, 8); }, 1500));
    EXPECT_FALSE(basket->getTouchEnabled());
    EXPECT_EQ(plays("vo_burned.mp3"), 1u);
    EXPECT_EQ(s->salt, nullptr); // unused, it left
    screenshot("fries_fry_5_burnt");
    // Cleared so that the count below covers only the 4.1 s that follow.
    recorder().clear();
    seconds(4.1f);
    EXPECT_EQ(recorder().count(AudioEvent::Kind::StopEffect), 1u);
    // The retry: the burnt fries vanish and thirty raw ones come on a new plate.
    ASSERT_TRUE(waitFor([s] { return s->fries.size() == 30u && s->plate && s->plate->getTouchEnabled(); }, 900));
    EXPECT_TRUE(showsDoneness(s, 1));
    EXPECT_EQ(basket->getPosition(), Vec2(320, 206));
    EXPECT_EQ(basket->dragState, 0);
    // The basket stays locked again until the new plate has been poured.
    EXPECT_FALSE(basket->getTouchEnabled());
    screenshot("fries_fry_6_retry");
}

TEST_F(FriesFryStep, TwoSecondsInTheSceneStepsItsWorldThreeFixedStepsAFrame) {
    FriesFryPotatoScene* s = start();
    PhysicsWorld* world = dynamic_cast<PhysicsScene*>(s->getParent())->getPhysicsWorld();
    EXPECT_TRUE(world->isAutoStep());
    // Just past the two seconds after which the world no longer steps itself.
    seconds(2.1f);
    EXPECT_FALSE(world->isAutoStep());
    LogCapture log;
    frames(2);
    // Two frames of three steps give six lines, and the step numbered 2 comes once a frame, so
    // twice.
    EXPECT_EQ(log.count("=======i "), 6u);
    EXPECT_EQ(log.count("=======i 2"), 2u);
}
