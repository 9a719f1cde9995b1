// The hot dog's eat scene: the saved hot dog on its board, bitten away, eaten again, and each
// round's own picture.
#include <string>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecorateManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "hotdog/HotdogCutBreadScene.h"
#include "hotdog/HotdogEatScene.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/game/hotdog/HotdogEatFixture.h"
#include "tests/support/LogCount.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;

// Writes its own picture under the name the bun step saves to, so the eat scene can be tested
// without playing that step first.
class HotdogEatTest : public HotdogEatFixture {
protected:
    // A saved hot dog of the bun's size: a band of one colour with a transparent margin round it.
    void saveHotdog(Color4B colour, int width = kPictureW, int height = kPictureH) {
        writePicture(HotdogCutBreadScene::kSavedName, width, height, [=](int x, int y) {
            // At 440 × 220 the coloured band covers columns 20 to 419 and rows 55 to 164; the rest
            // is fully transparent. The centre is inside the band, so the tests can sample it for
            // colour and alpha.
            const bool inside = x >= 20 && x < width - 20 && y >= height / 4 && y < height * 3 / 4;
            return inside ? colour : Color4B(0, 0, 0, 0);
        });
    }
    // Counts the particle systems found under the layer at this moment, so a burst that has
    // already been removed is not included.
    static size_t bursts(Node* layer) { return findAll<ParticleSystem>(layer).size(); }

    static constexpr int kPictureW = 440, kPictureH = 220;
};

TEST_F(HotdogEatTest, TheSavedHotdogArrivesOnTheBoardAndIsEatenUpWithOneFinish) {
    saveHotdog(Color4B(200, 60, 40, 255));
    HotdogEatScene* eat = start<HotdogEatScene>();
    ASSERT_TRUE(eat);
    // Board and hot dog come in together from one visible width to the left (one frame on).
    ASSERT_TRUE(eat->board);
    // The distance still to slide. `start` has already run a frame, so it may be slightly less
    // than the visible width, hence the 20 units of slack in the next check.
    const float behind = at(320, 410).x - eat->board->getPositionX();
    EXPECT_GT(behind, visibleSize.width - 20.f);
    // The food layer rests at x = 0 and the board at its own place, so equal shifts mean that both
    // slide as one.
    EXPECT_NEAR(eat->foodLayer->getPositionX(), -behind, 0.01f) << "the hot dog keeps with the board";
    EXPECT_FALSE(barButton(eat, Tag::kTagBack)->isVisible()) << "no way back to the bun";
    // The two waits bracket the voice: silent after 0.45 s, played once by 0.55 s.
    seconds(0.45f);
    EXPECT_EQ(plays("vo_eat_hotdog.mp3"), 0u);
    seconds(0.1f);
    EXPECT_EQ(plays("vo_eat_hotdog.mp3"), 1u);
    // About 1.15 s after the start the slide is over, and both positions are compared exactly.
    seconds(0.6f);
    EXPECT_EQ(eat->board->getPosition(), at(320, 410));
    EXPECT_EQ(eat->foodLayer->getPosition(), Vec2(0, 0));
    MakeEatLayer* food = foodOf(eat);
    ASSERT_TRUE(food);
    ASSERT_EQ(food->getRenderTexture()->getPixelsWide(), kPictureW) << "one design unit per pixel";
    ASSERT_EQ(food->getRenderTexture()->getPixelsHigh(), kPictureH);
    // The food's position is its lower left corner: 320 - 220 = 100 and 410 - 110 = 300.
    EXPECT_EQ(food->getPosition(), at(320 - kPictureW / 2.f, 410 - kPictureH / 2.f)) << "centred on the board";
    const Color4B middle = screenPixel(at(320, 410));
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 110) << "the hot dog over the board's middle";
    screenshot("eat_1_arrived");

    DecorateManager* tracker = DecorateManager::getInstance();
    // Forgets the sounds of the arrival, so the counts below belong to the bites.
    recorder().clear();
    // The bites follow one another without a wait, so the four crumb bursts can be counted
    // together afterwards.
    for (int bite = 1; bite <= 4; ++bite)
        tap(at(320, 410));
    EXPECT_FALSE(tracker->finishedEat()) << "nothing is measured before the fifth bite";
    EXPECT_EQ(plays("basic/eat.mp3"), 4u);
    EXPECT_EQ(bursts(eat->contentLayer), 4u) << "crumbs at every bite";
    EXPECT_EQ(alphaAt(food->getRenderTexture(), kPictureW / 2, kPictureH / 2), 0) << "bitten out";
    seconds(0.3f);
    screenshot("eat_2_bitten");

    const int bites = eatHotdog();
    ASSERT_TRUE(tracker->finishedEat());
    // The four bites above count too. With a measurement at every fifth bite, `bites` has to be 1,
    // 6, 11 and so on.
    EXPECT_EQ((4 + bites) % MakeEatLayer::kMeasureEvery, 0) << "the finish comes with a measurement";
    EXPECT_GE(food->getPercent(), DecorateManager::kFinishedPercent);
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    EXPECT_TRUE(barButton(eat, Tag::kTagNext)->isVisible());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    // The finish burst goes on the UI layer, so it does not mix with the crumbs counted on the
    // content layer.
    EXPECT_EQ(bursts(eat->uiLayer), 1u) << "the finish burst";
    seconds(2.5f);
    screenshot("eat_3_finished");

    recorder().clear();
    // Five bites take the count to the next measurement, with the food still past the finish mark.
    // A scene that did not check for the eat again button would cheer a second time here. The
    // point (40, 800) lies outside the picture, which spans x 100 to 540 and y 300 to 520.
    for (int i = 0; i < 5; ++i)
        tap(at(40, 800));
    EXPECT_EQ(plays("basic/eat.mp3"), 5u) << "a bite beside the hot dog still sounds";
    EXPECT_EQ(plays("cheer_star.mp3"), 0u) << "one finish while eat again shows";
}

TEST_F(HotdogEatTest, EatAgainBringsAWholeHotdogInPlaceAndTheBoardStays) {
    saveHotdog(Color4B(200, 60, 40, 255));
    HotdogEatScene* eat = start<HotdogEatScene>();
    ASSERT_TRUE(eat);
    seconds(1.1f);
    eatHotdog();
    RefPtr<MakeEatLayer> first(foodOf(eat)); // held, so the new layer cannot take its address
    seconds(3.f);
    tapNode(barButton(eat, Tag::kTagEatAgain));
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    MakeEatLayer* again = foodOf(eat);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first.get());
    // The tracker is a singleton shared by both helpings, so its finished state has to be cleared
    // for the second finish to show.
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(eat->foodLayer->getPosition(), Vec2(0, 0)) << "in place, no slide";
    EXPECT_EQ(eat->foodLayer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(eat->board->getPosition(), at(320, 410));
    // `first` can still be asked for its position after being replaced because the RefPtr keeps it
    // alive.
    EXPECT_EQ(again->getPosition(), first->getPosition());
    EXPECT_EQ(alphaAt(again->getRenderTexture(), kPictureW / 2, kPictureH / 2), 255) << "whole again";
    recorder().clear();
    // A new layer counts its bites from zero, so the finish cannot come before one full measuring
    // interval.
    EXPECT_GE(eatHotdog(), MakeEatLayer::kMeasureEvery);
    EXPECT_TRUE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u) << "the finish shows again";
}

TEST_F(HotdogEatTest, WithoutASavedHotdogAnEmptyPictureOfTheBoardsSizeIsEatenAtTheFifthBite) {
    // Has to exist before the scene starts, since the warning about the missing picture is logged
    // while the scene is being set up.
    LogCapture log;
    HotdogEatScene* eat = start<HotdogEatScene>();
    ASSERT_TRUE(eat);
    EXPECT_GE(testing_support::warningLines(log), 1u);
    seconds(1.2f);
    // The helper gets the tap as a callback, so it can bite at this scene's own spot, the middle
    // of the board.
    expectEmptyFoodEatenAtTheFifthBite(eat, foodOf(eat), eat->board->getContentSize(), [&] { tap(at(320, 410)); });
}

TEST_F(HotdogEatTest, EachRoundEatsItsOwnHotdogAndNextLeavesOnlyTheChoiceScene) {
    // The same file rewritten between rounds, the first still in the texture cache.
    struct Round {
        const char* name;
        Color4B colour;
        // The second round is narrower, 400 instead of 440, so a texture left from the first round
        // shows in the width as well as in the colour.
        int width;
    } rounds[] = {{"red", Color4B(220, 40, 30, 255), kPictureW}, {"yellow", Color4B(250, 210, 30, 255), 400}};
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        saveHotdog(round.colour, round.width);
        // Drops the scenes above the root before the next round starts, and the frame after it
        // lets the change take effect.
        Director::getInstance()->popToRootScene();
        frames(1);
        HotdogEatScene* eat = start<HotdogEatScene>();
        ASSERT_TRUE(eat);
        seconds(1.1f);
        MakeEatLayer* food = foodOf(eat);
        ASSERT_TRUE(food);
        EXPECT_EQ(food->getRenderTexture()->getPixelsWide(), round.width);
        const Color4B seen = screenPixel(at(320, 410));
        // Red is 220 against 250 and green 40 against 210, so a tolerance of 12 still tells the
        // two rounds apart.
        EXPECT_NEAR(seen.r, round.colour.r, 12);
        EXPECT_NEAR(seen.g, round.colour.g, 12);
        eatHotdog();
        seconds(2.5f);
        tapNode(barButton(eat, Tag::kTagNext));
        seconds(1.2f);
        EXPECT_TRUE(findOnStage<ChooseScene>());
        EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u) << "only the choice scene is left";
    }
}

} // namespace
