// The burger's eat scene: the decorated burger eaten up, eaten again, photographed, and each round's own.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/DecorateManager.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "framework/RuntimePermissionJNI.h"
#include "tests/game/burger_eat/BurgerFixture.h"
#include "tests/support/LogCount.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;

// Most of these tests reach the eat scene through the decorate scene's next button, so the burger
// they bite is the one that step saved. One test opens the eat scene directly to see it without a
// saved burger.
class BurgerEatTest : public BurgerFixture {
protected:
    // A decorated burger (item 1 of each category given) saved by next, and the eat scene it opens.
    BurgerEatScene* eatBurgerOf(std::initializer_list<int> categories) {
        // The patty goes on before the layers. Category 0 is not tapped, since it is taken to be
        // the one open at the start: {0, 1} taps item 1, opens category 1 and taps item 1 there. A
        // 0 listed after another category would therefore not switch back.
        BurgerDecorateScene* decorate = runDecorate();
        placePatty(decorate);
        for (int category : categories) {
            if (category != 0) tapCategory(decorate, category);
            tapItem(decorate, 1);
        }
        return pressNext(decorate);
    }
    // The burger's own bitable layer: the tracker's first, in the scene's food container.
    static MakeEatLayer* foodOf(BurgerEatScene* eat) {
        // Gives null both when the tracker has no layer and when its layer hangs in another
        // scene's container, so callers assert the result before they use it.
        MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
        return food && food->getParent() == eat->foodContainer ? food : nullptr;
    }
    static size_t bursts(Node* layer) { return findAll<ParticleSystem>(layer).size(); }
    // The patty's middle on the eat screen.
    static Vec2 pattyAt() { return Vec2(kBurgerX, kEatBurgerY + 20); }
};

TEST_F(BurgerEatTest, TheSavedBurgerSlidesInOverThePlateAndIsEatenUpWithOneFinish) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    tapItem(decorate, 1);
    tapCategory(decorate, 1);
    tapItem(decorate, 1);
    // Next is tapped directly here, not through pressNext, because the test has to look at the eat
    // scene while the fade is still running.
    tapNode(barButton(decorate, Tag::kTagNext));
    recorder().clear();
    TransitionScene* fade = nullptr;
    // Stops at the first frame whose running scene is a transition. The limit of 120 frames turns
    // a fade that never comes into a failed assert instead of an endless loop.
    for (int frame = 0; frame < 120 && !fade; ++frame) {
        frames(1);
        fade = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    }
    // Coming in under the fade: plate and burger start one visible width to the left.
    ASSERT_TRUE(fade);
    // While the fade runs, the transition itself is the running scene, so the eat scene has to be
    // searched for in the scene that is coming in.
    std::vector<BurgerEatScene*> coming = findAll<BurgerEatScene>(fade->getInScene());
    ASSERT_EQ(coming.size(), 1u);
    BurgerEatScene* eat = coming.front();
    ASSERT_TRUE(eat->eatPlate);
    // The plate comes to rest at x 320 and the container at 0. With a visible width of 640 they
    // start near -320 and -640, and the looser limits leave room for frames that have already
    // moved them.
    EXPECT_LT(eat->eatPlate->getPositionX(), 0.f);
    EXPECT_LT(eat->foodContainer->getPositionX(), -600.f);
    // The two checks bracket the voice: silent 0.45 s after the fade was found, played once by
    // 0.55 s.
    seconds(0.45f);
    EXPECT_EQ(plays("vo_eat_burger.mp3"), 0u);
    seconds(0.1f);
    EXPECT_EQ(plays("vo_eat_burger.mp3"), 1u);
    // About 1.25 s in, the fade must be over, since the eat scene is now found as the running one,
    // and both slides must have reached their exact end.
    seconds(0.7f);
    ASSERT_EQ(runningLayer<BurgerEatScene>(), eat);
    EXPECT_EQ(eat->eatPlate->getPosition(), Vec2(320, 320));
    EXPECT_EQ(eat->foodContainer->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(eat->eatBackground);
    ASSERT_TRUE(eat->eatTouchLayer);
    MakeEatLayer* food = foodOf(eat);
    ASSERT_TRUE(food);
    ASSERT_EQ(food->getRenderTexture()->getPixelsWide(), 640);
    ASSERT_EQ(food->getRenderTexture()->getPixelsHigh(), 960);
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 320, 360), 255) << "the patty, where the plate is";
    // A transparent spot is sampled as well, because a picture that was opaque all over would also
    // pass the check on the patty.
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 320, 900), 0);
    // The back button of the base, to decorate further.
    ASSERT_TRUE(barButton(eat, Tag::kTagBack));
    EXPECT_TRUE(barButton(eat, Tag::kTagBack)->isVisible());
    // The kitchen round the burger: the tiled wall above it, the plate's rim below it.
    const Color4B wall = screenPixel(Vec2(320, 700));
    // Blue is the channel that tells peach from white, where it would be at or near 255.
    EXPECT_LT(wall.b, 245) << "the peach wall, not washed out white";
    const Color4B rim = screenPixel(Vec2(320, 245));
    EXPECT_GT(rim.b, rim.r) << "the plate's blue-white rim";
    screenshot("eat_arrived");

    DecorateManager* tracker = DecorateManager::getInstance();
    // The arrival's sounds are dropped here, so the counts below belong to the bites and the
    // finish alone.
    recorder().clear();
    for (int bite = 1; bite <= 4; ++bite)
        tap(pattyAt());
    EXPECT_FALSE(tracker->finishedEat()) << "nothing is measured before the fifth bite";
    EXPECT_EQ(plays("basic/eat.mp3"), 4u);
    EXPECT_EQ(bursts(eat->contentLayer), 4u) << "crumbs at every bite";
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 320, 360), 0) << "bitten out";
    seconds(0.3f);
    screenshot("eat_bitten");

    const int bites = eatBurger();
    ASSERT_TRUE(tracker->finishedEat());
    // The four bites above count towards the total. With a measurement at every fifth bite, one
    // more makes 5 and 5 % 5 is 0; if that is not enough, the next chance is at 10.
    EXPECT_EQ((4 + bites) % MakeEatLayer::kMeasureEvery, 0) << "the finish comes with a measurement";
    EXPECT_GE(food->getPercent(), DecorateManager::kFinishedPercent);
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    Button* next = barButton(eat, Tag::kTagNext);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    EXPECT_EQ(bursts(eat->uiLayer), 1u) << "the finish burst";
    seconds(0.4f);
    screenshot("eat_finish_burst");
    seconds(2.2f);
    screenshot("eat_finished");

    recorder().clear();
    // Five taps make a full measuring round, so a finish that could repeat would have its chance
    // to do so here.
    for (int i = 0; i < 5; ++i)
        tap(Vec2(40, 500));
    EXPECT_EQ(plays("basic/eat.mp3"), 5u) << "a bite beside the burger still sounds";
    EXPECT_EQ(plays("cheer_star.mp3"), 0u) << "one finish while eat again shows";
}

TEST_F(BurgerEatTest, EatAgainBringsAWholeBurgerInPlaceThatTakesFiveBitesAgain) {
    BurgerEatScene* eat = eatBurgerOf({0});
    ASSERT_TRUE(eat);
    seconds(0.5f);
    eatBurger();
    // Held, so that the new layer cannot take the old one's address.
    RefPtr<MakeEatLayer> first(foodOf(eat));
    seconds(3.f); // the eat-again button has dropped in
    tapNode(barButton(eat, Tag::kTagEatAgain));
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    MakeEatLayer* again = foodOf(eat);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first.get());
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(eat->foodContainer->getPosition(), Vec2(0, 0)) << "in place, no slide";
    // The position alone could also be right at the end of a slide; no running action shows that
    // none was started.
    EXPECT_EQ(eat->foodContainer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(alphaAt(again->getRenderTexture(), 320, 360), 255) << "a whole burger";
    // Clears away the first burger's cheer, so the single one counted below belongs to the second.
    recorder().clear();
    const int bites = eatBurger();
    // A finish needs a measurement, so a whole burger takes at least kMeasureEvery bites before it
    // can count as eaten.
    EXPECT_GE(bites, MakeEatLayer::kMeasureEvery);
    EXPECT_TRUE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u) << "the finish shows again";
}

TEST_F(BurgerEatTest, WithoutASavedBurgerAnEmptyPictureOfThePlatesSizeIsEatenAtTheFifthBite) {
    // The capture has to exist before the scene is made, or a warning logged during its setup
    // would be missed.
    LogCapture log;
    // The decorate step is skipped, so no picture has been saved for the scene to load.
    Director::getInstance()->replaceScene(BurgerEatScene::scene());
    frames(1);
    BurgerEatScene* eat = runningLayer<BurgerEatScene>();
    ASSERT_TRUE(eat);
    EXPECT_GE(testing_support::warningLines(log), 1u);
    // Waits out the slide, because the bites below land at (320, 320), where the plate comes to
    // rest.
    seconds(1.2f);
    expectEmptyFoodEatenAtTheFifthBite(eat, foodOf(eat), eat->eatPlate->getContentSize(), [&] { tap(Vec2(320, 320)); });
}

TEST_F(BurgerEatTest, EachRoundEatsItsOwnBurger) {
    // Two rounds from a new decorate step each to the choice scene, the second with other layers.
    struct Round {
        const char* name;
        int category;
        bool (*looks)(Color4B);
    } rounds[] = {{"cheese", 0, looksCheese}, {"lettuce", 1, looksLettuce}};
    // Both rounds run inside one test so that the second meets whatever the first left in the
    // tracker and in the saved picture.
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        // For lettuce this opens category 1 and taps its item three times. For cheese the item
        // alone is tapped three times, as category 0 needs no tap.
        BurgerEatScene* eat = eatBurgerOf({round.category, round.category, round.category});
        ASSERT_TRUE(eat);
        const Color4B seen = layersColour();
        // The channels are cast to int because a byte would be printed as a character.
        EXPECT_TRUE(round.looks(seen)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
        eatBurger();
        seconds(2.5f);
        tapNode(barButton(eat, Tag::kTagNext));
        throughTransition();
        EXPECT_TRUE(runningLayer<ChooseScene>());
        // A stack of one means the decorate and eat scenes were not left underneath, so the next
        // round starts from the same state.
        EXPECT_EQ(stackSize(), 1u) << "only the choice scene is left";
    }
}

TEST_F(BurgerEatTest, ThePhotoHoldsTheBurgerOnItsPlateAndNextLeadsToTheChoiceScene) {
    BurgerEatScene* eat = eatBurgerOf({0, 1});
    ASSERT_TRUE(eat);
    seconds(0.5f);
    recorder().clear();
    tapNode(barButton(eat, Tag::kTagPhoto));
    EXPECT_EQ(plays("basic/camera.mp3"), 1u);
    EXPECT_EQ(eat->shareMode, ShareBaseScene::kPhotoMode);
    // What the photo takes: the kitchen, the plate and the burger, without the buttons.
    RefPtr<RenderTexture> photo = eat->getResultRender();
    ASSERT_TRUE(photo);
    const std::vector<uint8_t> pixels = photo->readPixels();
    // Four bytes a pixel in rows of 640, with y counted upwards as on the screen: (320, 360)
    // starts at byte (360 * 640 + 320) * 4 = 922880. The index holds only for a photo 640 wide.
    const auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 640 + x) * 4]; };
    EXPECT_EQ(at(10, 10)[3], 255) << "the background fills the photo";
    const uint8_t* patty = at(320, 360);
    // Red well above blue, together with the limit on green below, tells brown from the white and
    // blue of the plate.
    EXPECT_GT(patty[0], patty[2] + 20) << "the brown patty";
    EXPECT_LT(patty[1], 160);
    const uint8_t* plate = at(320, 250);
    EXPECT_GT(plate[2], 180) << "the plate's white-blue rim under the bun";
    // The host's answer without an album: the notice of the failed save.
    Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(nullptr, nullptr, 1, JNI_TRUE);
    frames(2);
    Dialog* notice = openDialog();
    ASSERT_TRUE(notice);
    answerDialog(notice, 0);

    // Eating on after the photo shows that photo mode leaves the scene playable through to its
    // finish.
    eatBurger();
    seconds(2.5f);
    tapNode(barButton(eat, Tag::kTagNext));
    throughTransition();
    EXPECT_TRUE(runningLayer<ChooseScene>());
    EXPECT_EQ(stackSize(), 1u);
}

} // namespace
