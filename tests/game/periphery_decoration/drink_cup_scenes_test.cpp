// The drink cup reached through scene numbers 20 and 21: dressed on its decoration scene, saved,
// then drunk and eaten on its share scene.
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/ConfigManager.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateScene.h"
#include "decoration/DecorationUtil.h"
#include "decoration/FillMaterialModel.h"
#include "decoration/ItemScrollView.h"
#include "decoration/ShareScene.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SceneManager.h"
#include "framework/SingleTon.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;
// The middle of the share scene's drink rectangle (310, 610, 190 × 160) and a point off it.
const Vec2 kOnDrink(405, 690);
// Outside the rectangle to the left and below, so a touch here bites without sipping.
const Vec2 kOffDrink(200, 300);

// Follows the cup from a scene number to the running scene. The helpers open a scene and wait
// until it can be used; the tests then call its callbacks or touch the screen. The cup lives in
// the DecorateManager singleton, so the decoration scene and the share scene work on the same one.
class DrinkCupScenesTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
        UserDefault::getInstance()->flush();
        // A fixed seed keeps whatever is drawn from the shared generator the same from run to run.
        Random::shared().seed(7);
        // As the loading scene does.
        ConfigManager::getInstance()->loadFile("config/config.plist");
    }
    // Opens a scene the way a Next button does. The number has to be on the shared event object
    // before the callback runs, because the callback picks the scene by it.
    static void next(int sceneNumber) {
        GameUIEvent* event = SingleTon<GameUIEvent>::getInstance();
        event->sceneNumber = sceneNumber;
        event->onButtonCallback(Tag::kTagNext);
    }
    // The cup scene through scene number 20, its first category chosen.
    DecorateScene* enterCup() {
        next(GameUIEvent::kDrinkCupScene);
        throughTransition();
        // The first category is chosen 2.5 s after the scene came on stage.
        seconds(2.6f);
        // The pointer can be null if the scene did not open, so callers check it before use.
        return runningLayer<DecorateScene>();
    }
    // The share scene pushed through scene number 21 over a dressed cup, the cup slid in.
    ShareScene* enterShare() {
        // The share scene needs a cup to show, so the decoration scene is entered first and stays
        // below it on the stack.
        DecorateScene* cup = enterCup();
        EXPECT_TRUE(cup);
        next(GameUIEvent::kDrinkCupShareScene);
        throughTransition();
        seconds(1.6f);
        return runningLayer<ShareScene>();
    }
    // Returns a copy, so a test may change a field without touching the loaded configuration.
    static DecorateConfigData category(const std::string& name) {
        return ConfigManager::getInstance()->getDecorateFile(name);
    }
    // Searches the "normal" types by name. An unknown name gives an empty record instead of an
    // error.
    static DecorateTypeConfigData typeRecord(const std::string& name) {
        for (const DecorateTypeConfigData& record : ConfigManager::getInstance()->getDecorateType("normal"))
            if (record.decTypeName == name) return record;
        return {};
    }
    bool sipping() const {
        return Director::getInstance()->getScheduler()->isScheduled(DecorateManager::kDrinkTimerKey,
                                                                    DecorateManager::getInstance());
    }
    static DecorateManager* cup() { return DecorateManager::getInstance(); }
};

} // namespace

TEST_F(DrinkCupScenesTest, TwentyReplacesTheRunningSceneWithTheCupTwentyOnePushesTheShareSceneZeroOpensNothing) {
    // Number 0 is tried first, while the fixture's own scene is still running, to show that this
    // scene stays.
    next(0);
    throughTransition();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene.get());
    next(GameUIEvent::kDrinkCupScene);
    throughTransition();
    DecorateScene* decorate = runningLayer<DecorateScene>();
    ASSERT_TRUE(decorate);
    EXPECT_EQ(stackSize(), 1u) << "replaced";
    // The cup scene carries 21 as the number of the scene that follows it.
    EXPECT_EQ(decorate->sceneNumber, GameUIEvent::kDrinkCupShareScene);
    next(GameUIEvent::kDrinkCupShareScene);
    throughTransition();
    EXPECT_TRUE(runningLayer<ShareScene>());
    EXPECT_EQ(stackSize(), 2u) << "pushed";
}

TEST_F(DrinkCupScenesTest, TheDefaultCupStandsInTheDrinkLayersAndTheBarChoosesItsFirstCategory) {
    next(GameUIEvent::kDrinkCupScene);
    throughTransition();
    DecorateScene* decorate = runningLayer<DecorateScene>();
    ASSERT_TRUE(decorate);
    EXPECT_EQ(cup()->getParent(), decorate->decorationLayer);
    EXPECT_FALSE(cup()->foodLayer) << "drink layers only";
    EXPECT_EQ(cup()->drinkBackLayer->getChildrenCount(), 3u);
    EXPECT_EQ(cup()->drinkFrontLayer->getChildrenCount(), 3u);
    EXPECT_EQ(cup()->drinkCupTexture->getParent(), cup()->drinkLayer);
    EXPECT_EQ(decorate->toppingClip->getParent(), cup()->drinkEatableLayer);
    EXPECT_EQ(decorate->cupFrontSprite->getParent(), cup()->drinkFrontLayer);
    EXPECT_EQ(plays("vo_decorate.mp3"), 1u);
    EXPECT_FALSE(decorate->itemScrollView) << "no category before the bar has slid in";
    // The checks above look at the scene just after the transition; from here on the bar is in
    // place and has chosen by itself.
    seconds(2.6f);
    ASSERT_TRUE(decorate->itemScrollView);
    EXPECT_EQ(decorate->categoryName, "sprinkles");
    EXPECT_EQ(decorate->itemScrollView->record.name, "sprinkles");
    EXPECT_TRUE(barButton(decorate, Tag::kTagNext)->isVisible());
    EXPECT_TRUE(barButton(decorate, Tag::kTagReset)->isVisible());
}

TEST_F(DrinkCupScenesTest, ToppingsLandInTheCupsDrinkAndStickersAroundTheCupWithinTheirRanges) {
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    // The term 1 + i % 4 goes through items 1 to 4 three times. The twelfth press is item 4, hence
    // the selection below.
    for (int i = 0; i < 12; ++i)
        decorate->onDecorationCallback(1 + i % 4, category("sprinkles"));
    EXPECT_EQ(decorate->selectedItem, 4);
    const std::vector<DecorationUtil*> toppings = findAll<DecorationUtil>(decorate->toppingClip.get());
    ASSERT_EQ(toppings.size(), 12u);
    for (DecorationUtil* topping : toppings) {
        const Vec2 at = topping->getPosition();
        // Positions are in the clip's own space, with x in steps of 10 from -50 to 40.
        EXPECT_TRUE(at.x >= -50 && at.x <= 40 && at.y >= -100 && at.y <= 90) << at.x << ", " << at.y;
        EXPECT_EQ(static_cast<int>(at.x) % 10, 0);
    }
    ItemScrollView* strip = decorate->itemScrollView.get();
    // A change of category refills the existing strip and sets the selection back to -1, meaning
    // that no item is chosen.
    decorate->onTypeCallback(3, typeRecord("sticker"), true);
    EXPECT_EQ(decorate->itemScrollView.get(), strip) << "the strip is reused";
    EXPECT_EQ(decorate->selectedItem, -1);
    decorate->onDecorationCallback(1, category("sticker"));
    decorate->onDecorationCallback(2, category("sticker"));
    std::vector<FillMaterialModel*> stickers = findAll<FillMaterialModel>(cup()->uneatableFrontLayer);
    ASSERT_EQ(stickers.size(), 2u) << "a sticker turns and scales; they accumulate";
    for (FillMaterialModel* sticker : stickers) {
        const Vec2 at = sticker->getPosition();
        EXPECT_TRUE(at.x >= 260 && at.x <= 400 && at.y >= 400 && at.y <= 590) << at.x << ", " << at.y;
    }
    // A changed copy of the sticker category. Item 3 joins the two stickers already there, then
    // item 4 takes the place of item 3 alone, which leaves three.
    DecorateConfigData single = category("sticker");
    single.single = true;
    decorate->onDecorationCallback(3, single);
    decorate->onDecorationCallback(4, single);
    EXPECT_EQ(findAll<FillMaterialModel>(cup()->uneatableFrontLayer).size(), 3u) << "one of a single category";
    // 12 sprinkles, 2 stickers and 2 from the single category: a placing that replaces another
    // plays the sound too.
    EXPECT_EQ(plays("decoration_texture.mp3"), 16u);
}

TEST_F(DrinkCupScenesTest, TheFirstNextPushesTheShareSceneAndHidesNextAndResetForGood) {
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    Button* nextButton = barButton(decorate, Tag::kTagNext);
    tapNode(nextButton);
    EXPECT_EQ(GameDataManager::getInstance()->decorateDone, 1);
    // Checked before the transition, as it is the press that hides both buttons and not the change
    // of scene.
    EXPECT_FALSE(nextButton->isVisible());
    EXPECT_FALSE(barButton(decorate, Tag::kTagReset)->isVisible());
    throughTransition();
    EXPECT_TRUE(runningLayer<ShareScene>());
    EXPECT_EQ(stackSize(), 2u);
}

TEST_F(DrinkCupScenesTest, APressWithinASecondOfAHandledOneGetsOnlyTheSharedHandling) {
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    Button* serve = barButton(decorate, Tag::kTagNext);
    // The callback is called directly so that no time passes between the two presses.
    decorate->onButtonCallback(serve);
    EXPECT_FALSE(decorate->buttonsReady);
    decorate->onButtonCallback(serve);
    EXPECT_FALSE(decorate->uiLayout->getButton(Tag::kTagEat)) << "the second press shows no finished cup";
    // The first press blocks further ones for a second; 1.05 s is just past that.
    seconds(1.05f);
    EXPECT_TRUE(decorate->buttonsReady);
}

TEST_F(DrinkCupScenesTest, TheSavedCupIs340By750AndItsNameIsKeptUnderBox) {
    // The number is far above 2147483647, the largest signed 32-bit value, so a narrower type on
    // the way would spoil the name.
    EXPECT_EQ(DecorateScene::cupPictureName(1700000000123LL), "1700000000123.png") << "beyond 32 bits";
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    decorate->onDecorationCallback(2, category("sprinkles"));
    const std::string name = decorate->_saveFood();
    ASSERT_FALSE(name.empty());
    // strtoll stops at the dot, so this compares the digits in front of ".png".
    EXPECT_GT(std::strtoll(name.c_str(), nullptr, 10), static_cast<long long>(INT32_MAX));
    EXPECT_EQ(GameDataManager::getInstance()->getBoxName(), name);
    RefPtr<Image> saved = Image::createFromFile(FileUtils::getInstance()->getWritablePath() + name);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 340);
    EXPECT_EQ(saved->getHeight(), 750);
    // Saving must leave the layer where it stood, or the cup would sit in the wrong place on the
    // scene afterwards.
    EXPECT_EQ(decorate->decorationLayer->getPosition(), Vec2(0, 100)) << "put back";
}

TEST_F(DrinkCupScenesTest, ResetRebuildsTheDefaultCupAndDropsTheStripAndEveryPlacedItem) {
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    decorate->onDecorationCallback(1, category("sprinkles"));
    // The category comes with the call, so a sticker can be placed while the bar is still on
    // sprinkles.
    decorate->onDecorationCallback(1, category("sticker"));
    // This reference keeps the old strip alive after it has left the scene. A new strip can then
    // never get the same address, which the comparison below relies on.
    RefPtr<ItemScrollView> oldStrip = decorate->itemScrollView;
    tapNode(barButton(decorate, Tag::kTagReset));
    ASSERT_TRUE(openDialog());
    EXPECT_EQ(dialogText(openDialog()), "Are you sure you want to reset your food?");
    // Answer 0 confirms the reset.
    answerDialog(openDialog(), 0);
    EXPECT_FALSE(oldStrip->getParent());
    EXPECT_NE(decorate->itemScrollView, oldStrip) << "the first category, chosen again, has a strip of its own";
    EXPECT_EQ(decorate->categoryName, "sprinkles");
    EXPECT_EQ(decorate->selectedItem, -1);
    EXPECT_EQ(decorate->toppingClip->getChildrenCount(), 0u);
    EXPECT_EQ(cup()->uneatableFrontLayer->getChildrenCount(), 0u);
    // Three is the count of the default cup, so the back layer was rebuilt and not filled twice.
    EXPECT_EQ(cup()->drinkBackLayer->getChildrenCount(), 3u);
    EXPECT_EQ(cup()->getParent(), decorate->decorationLayer);
}

TEST_F(DrinkCupScenesTest, ASipBeginsOnTheDrinkAndTheTouchsEndStopsItAndBites) {
    ShareScene* share = enterShare();
    ASSERT_TRUE(share);
    ASSERT_TRUE(cup()->drinkTexture);
    EXPECT_EQ(cup()->drinkTexture->getParent(), share->foodContainer);
    touch(TouchPhase::Began, kOnDrink);
    EXPECT_TRUE(sipping());
    EXPECT_EQ(plays("basic/drink.mp3"), 1u);
    seconds(0.95f);
    // One sip at the touch itself, then one each at 0.3, 0.6 and 0.9 s: 100 - 4 * 2 = 92.
    EXPECT_EQ(cup()->drinkLevel, 92);
    touch(TouchPhase::Ended, kOnDrink);
    EXPECT_FALSE(sipping());
    EXPECT_EQ(plays("basic/eat.mp3"), 1u);
    // Long enough for three more sips if the release had not ended the timer.
    seconds(1.f);
    EXPECT_EQ(cup()->drinkLevel, 92);
    tap(kOffDrink);
    EXPECT_EQ(cup()->drinkLevel, 92) << "off the drink only a bite";
    EXPECT_EQ(plays("basic/eat.mp3"), 2u);
    EXPECT_EQ(plays("basic/drink.mp3"), 1u);
}

TEST_F(DrinkCupScenesTest, TheCupIsDrunkAndEatenUpTheFinishShowsOnceAndEatAgainRestoresIt) {
    ShareScene* share = enterShare();
    ASSERT_TRUE(share);
    touch(TouchPhase::Began, kOnDrink);
    // One sip at once and 36 more in 10.8 s give 100 - 37 * 2 = 26.
    seconds(11.f);
    touch(TouchPhase::Ended, kOnDrink);
    EXPECT_LT(cup()->drinkLevel, 30);
    // The release above was a bite already. These eight more go from x 200 to 270 at y 300, all
    // off the drink's rectangle, so no new sip begins.
    for (int i = 0; i < 8; ++i)
        tap(kOffDrink + Vec2(i * 10.f, 0));
    EXPECT_TRUE(cup()->finishedEat());
    EXPECT_TRUE(share->uiLayout->eatAgainIsShow());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u) << "once";
    seconds(2.f);
    tapNode(barButton(share, Tag::kTagEatAgain));
    EXPECT_FALSE(share->uiLayout->eatAgainIsShow());
    // Eat again has to undo the bites and refill the drink; the finish would otherwise still hold.
    EXPECT_FALSE(cup()->finishedEat());
    EXPECT_EQ(cup()->drinkLevel, 100);
    EXPECT_EQ(cup()->drinkTexture->getParent(), share->foodContainer) << "the whole cup again";
}

TEST_F(DrinkCupScenesTest, LeavingTheShareSceneTakesItsPermissionCallableAndItsSipsAlong) {
    ShareScene* share = enterShare();
    ASSERT_TRUE(share);
    // Held past its leaving, so that only the leaving (not the scene's end) can clear them.
    RefPtr<ShareScene> gone(share);
    // The photo button leaves a callable in the permission manager, a singleton that outlives the
    // scene.
    tapNode(barButton(share, Tag::kTagPhoto));
    EXPECT_TRUE(RuntimePermissionManager::getInstance()->grantedCallback());
    touch(TouchPhase::Began, kOnDrink);
    ASSERT_TRUE(sipping());
    // The scene goes while the finger still holds the drink.
    SceneManager::popScene();
    throughTransition();
    EXPECT_TRUE(runningLayer<DecorateScene>());
    ASSERT_FALSE(share->isRunning());
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->grantedCallback()) << "cleared with its owner";
    EXPECT_FALSE(sipping());
    // The finger comes up only after the scene has left. No check follows: the late release just
    // has to go through.
    touch(TouchPhase::Ended, kOnDrink);
}

TEST_F(DrinkCupScenesTest, NextResetsTheCupAndLeavesOnlyTheChoiceScene) {
    ShareScene* share = enterShare();
    ASSERT_TRUE(share);
    tapNode(barButton(share, Tag::kTagNext));
    // Looked at before the transition: the press itself empties the tracker and marks the food as
    // finished.
    EXPECT_FALSE(cup()->drinkCupTexture) << "reset";
    EXPECT_TRUE(GameDataManager::getInstance()->foodFinished);
    throughTransition();
    EXPECT_TRUE(runningLayer<ChooseScene>());
    // Neither the share scene nor the cup scene below it stays on the stack.
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(DrinkCupScenesTest, TheDressedCupAndItsShareSceneForAPersonToLookAt) {
    DecorateScene* decorate = enterCup();
    ASSERT_TRUE(decorate);
    seconds(1.2f);
    // Items from three categories are placed, so that toppings, candy and a sticker can be judged
    // together in one picture.
    for (int i = 1; i <= 4; ++i)
        decorate->onDecorationCallback(i, category("sprinkles"));
    decorate->onDecorationCallback(2, category("candy"));
    decorate->onTypeCallback(3, typeRecord("sticker"), true);
    decorate->onDecorationCallback(3, category("sticker"));
    seconds(1.6f);
    screenshot("drink_cup_decorate");
    next(GameUIEvent::kDrinkCupShareScene);
    throughTransition();
    seconds(1.6f);
    touch(TouchPhase::Began, kOnDrink);
    // A long sip and then a bite on the cup, so that the second picture shows it partly drunk and
    // partly eaten.
    seconds(3.f);
    touch(TouchPhase::Ended, kOnDrink);
    tap(Vec2(320, 470));
    seconds(4.f);
    screenshot("drink_cup_share");
}
