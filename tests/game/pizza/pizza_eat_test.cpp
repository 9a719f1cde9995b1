// The pizza's eat scene: the saved slice eaten up, eaten again, each round's own, and the way on.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/ConfigManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecorateManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "pizza/PizzaEatScene.h"
#include "pizza/PizzaStepHelp.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/support/LogCount.h"
#include "tests/support/ScreenshotFolder.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;

// Gives the eat tests a saved slice, a fresh scene, and a way to eat the food by tapping across
// it. The food layer is reached through the shared DecorateManager, which also says whether it is
// eaten up, so the helpers look it up again for the scene in hand instead of keeping a pointer.
class PizzaEatTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        ConfigManager::getInstance()->loadFile("config/config.plist");
        // A player who has rated: next goes straight on.
        UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
        UserDefault::getInstance()->flush();
    }

    // The pack's second slice saved as the cut step saves it: its frame's middle on the picture's
    // upper-left corner, in 0.7 of the pan.
    static void saveSlice() {
        // Has fatal asserts, so callers wrap it to stop when the slice could not be saved.
        RefPtr<Sprite> slice = Sprite::create("content/make/pizza/2/pizza2.png");
        ASSERT_TRUE(slice);
        RefPtr<RenderTexture> target = RenderTexture::create(308, 196);
        // y runs upwards here, so (0, 196) is the upper-left corner of the 308 x 196 target, and
        // the part of the frame to the right of and below its middle is what lands in the picture.
        slice->setPosition(0, 196);
        // Clearing to zero alpha leaves everything the slice does not cover transparent.
        target->beginWithClear(0, 0, 0, 0);
        target->visit(slice.get());
        target->end();
        ASSERT_TRUE(PizzaStepHelp::savePicture(target.get(), PizzaEatScene::kPictureName));
    }
    // A fresh eat scene alone on the stack, on screen.
    PizzaEatScene* runPizzaEat() {
        // Popping to the root leaves one scene and replacing that one leaves the new scene alone.
        // The frame in between lets the pop take effect first.
        Director::getInstance()->popToRootScene();
        frames(1);
        Director::getInstance()->replaceScene(PizzaEatScene::scene());
        frames(1);
        return runningLayer<PizzaEatScene>();
    }
    // The manager is shared between scenes, so its layer counts as this scene's food only if it
    // hangs in this scene's container; otherwise the result is null.
    static MakeEatLayer* foodOf(PizzaEatScene* eat) {
        MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
        return food && food->getParent() == eat->foodContainer ? food : nullptr;
    }
    // Bites on a grid closer than a bite over the bitable picture until it is eaten up (at most
    // `limit` bites); the bites taken.
    int eatPizza(PizzaEatScene* eat, int limit = 300) {
        DecorateManager* tracker = DecorateManager::getInstance();
        MakeEatLayer* food = foodOf(eat);
        if (!food) return 0;
        // The food's position is its lower-left corner, so the grid runs right and up from here.
        // It is read once, so the slide-in must be over before eating starts.
        const Vec2 corner = food->getParent()->convertToWorldSpace(food->getPosition());
        const float w = static_cast<float>(food->getRenderTexture()->getPixelsWide());
        const float h = static_cast<float>(food->getRenderTexture()->getPixelsHigh());
        int bites = 0;
        // Passes shift the grid by 0, 14 and 28 in turn, so later bites fall between earlier ones.
        // On a 462 x 294 picture the first pass has 10 columns and 7 rows, 70 bites. The count
        // goes up after each tap, so the bite that finishes the food is included. The picture has
        // to be at least 20 wide and high for a pass to land a bite, and running into the limit is
        // not reported as a failure.
        for (int pass = 0; bites < limit && !tracker->finishedEat(); ++pass) {
            const float shift = static_cast<float>(pass % 3) * 14.f;
            for (float y = corner.y + 20 + shift; y <= corner.y + h && bites < limit && !tracker->finishedEat();
                 y += 45)
                for (float x = corner.x + 20 + shift; x <= corner.x + w && bites < limit && !tracker->finishedEat();
                     x += 45, ++bites)
                    tap(Vec2(x, y));
        }
        return bites;
    }
    // Reads back the whole target for one pixel, so it is meant for single probes. In a 300 wide
    // picture (150, 75) starts at byte (75 * 300 + 150) * 4 = 90600.
    static Color4B colourAt(MyRenderTexture* target, int x, int y) {
        const std::vector<uint8_t> pixels = target->readPixels();
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * target->getPixelsWide() + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    }
    void shot(const std::string& name) {
        // Static, so the folder is set up at the first shot and shared by the later ones; the
        // frame run next brings the screen up to date before it is saved.
        static const testing_support::ScreenshotFolder folder;
        frames(1);
        testing_support::saveScreen(folder.path(), name);
    }
    // Counted per layer to tell the effects apart: crumbs go to the content layer, the finish
    // burst to the UI layer.
    static size_t bursts(Node* layer) { return findAll<ParticleSystem>(layer).size(); }
};

TEST_F(PizzaEatTest, ThePictureIsShownHalfAsBigAgainCentredOverThePlate) {
    // 200 x 100 pixels give a 300 x 150 bitable picture centred on (320, 340).
    writePicture(PizzaEatScene::kPictureName, 200, 100, Color4B(200, 60, 30, 255));
    PizzaEatScene* eat = runPizzaEat();
    ASSERT_TRUE(eat);
    MakeEatLayer* food = foodOf(eat);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getRenderTexture()->getPixelsWide(), 300);
    EXPECT_EQ(food->getRenderTexture()->getPixelsHigh(), 150);
    // Half of 300 x 150 taken from the centre (320, 340) gives 320 - 150 = 170 and 340 - 75 = 265.
    EXPECT_EQ(food->getPosition(), Vec2(170, 265));
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 1, 1), 255) << "the whole picture, scaled to the corners";
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 298, 148), 255);
    // Coming in: plate and food one visible width to the left, resting after 1 s.
    ASSERT_TRUE(eat->eatPlate);
    // Checked before any more time passes, while plate and food are still off to the left.
    EXPECT_LT(eat->eatPlate->getPositionX(), 0.f);
    EXPECT_LT(eat->foodContainer->getPositionX(), -600.f);
    // The two waits bracket the voice: silent at 0.45 s, played once by 0.55 s. The 0.6 s after
    // that passes the end of the 1 s slide.
    seconds(0.45f);
    EXPECT_EQ(plays("vo_eat_pizza.mp3"), 0u);
    seconds(0.1f);
    EXPECT_EQ(plays("vo_eat_pizza.mp3"), 1u);
    seconds(0.6f);
    EXPECT_EQ(eat->eatPlate->getPosition(), Vec2(320, 350));
    EXPECT_EQ(eat->foodContainer->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(eat->eatBackground);
    // No way back to the cutting.
    Button* back = barButton(eat, Tag::kTagBack);
    // Having no button at all is accepted; one that exists must be both hidden and disabled.
    EXPECT_TRUE(!back || (!back->isVisible() && !back->isEnabled()));
}

TEST_F(PizzaEatTest, TheSliceIsBittenAtEveryTouchsEndAndEatenUpWithOneFinish) {
    ASSERT_NO_FATAL_FAILURE(saveSlice());
    PizzaEatScene* eat = runPizzaEat();
    ASSERT_TRUE(eat);
    seconds(1.2f);
    MakeEatLayer* food = foodOf(eat);
    ASSERT_TRUE(food);
    ASSERT_EQ(food->getRenderTexture()->getPixelsWide(), 462);
    ASSERT_EQ(food->getRenderTexture()->getPixelsHigh(), 294);
    shot("pizza_eat_arrived");

    // The slice's middle: in the picture's upper-left part, a third across and a quarter down.
    const Vec2 slice = food->getPosition() + Vec2(150, 294 - 60);
    // The pixel has to be opaque before the bites, or finding it clear afterwards would prove
    // nothing.
    ASSERT_EQ(alphaAt(food->getRenderTexture(), 150, 294 - 60), 255);
    DecorateManager* tracker = DecorateManager::getInstance();
    recorder().clear();
    // Bites land 10, 20, 30 and 40 to the right of the probed point, near enough to clear it, and
    // stop one short of the bite at which the food is measured.
    for (int bite = 1; bite <= 4; ++bite)
        tap(slice + Vec2(bite * 10.f, 0));
    EXPECT_FALSE(tracker->finishedEat()) << "nothing is measured before the fifth bite";
    EXPECT_EQ(plays("basic/eat.mp3"), 4u);
    EXPECT_EQ(bursts(eat->contentLayer), 4u) << "crumbs at every bite";
    EXPECT_EQ(alphaAt(food->getRenderTexture(), 150, 294 - 60), 0) << "bitten out";
    seconds(0.3f);
    shot("pizza_eat_bitten");

    eatPizza(eat);
    ASSERT_TRUE(tracker->finishedEat());
    EXPECT_GE(food->getPercent(), DecorateManager::kFinishedPercent);
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    Button* next = barButton(eat, Tag::kTagNext);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    EXPECT_EQ(bursts(eat->uiLayer), 1u) << "the finish burst";
    seconds(2.5f);
    shot("pizza_eat_finished");

    // Five more bites are enough to reach another measuring, so the missing cheer shows that a
    // finish is held back while eat again is showing, not that nothing was measured.
    recorder().clear();
    for (int i = 0; i < 5; ++i)
        tap(Vec2(320, 340));
    EXPECT_EQ(plays("basic/eat.mp3"), 5u);
    EXPECT_EQ(plays("cheer_star.mp3"), 0u) << "one finish while eat again shows";
}

TEST_F(PizzaEatTest, EatAgainBringsAWholeSliceInPlaceAndNextLeadsToTheChoiceSceneAlone) {
    ASSERT_NO_FATAL_FAILURE(saveSlice());
    PizzaEatScene* eat = runPizzaEat();
    ASSERT_TRUE(eat);
    seconds(1.2f);
    eatPizza(eat);
    ASSERT_TRUE(DecorateManager::getInstance()->finishedEat());
    RefPtr<MakeEatLayer> first(foodOf(eat)); // held, so the new layer cannot take its address
    seconds(3.f);
    tapNode(barButton(eat, Tag::kTagEatAgain));
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    MakeEatLayer* again = foodOf(eat);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first.get());
    // The shared tracker must have been reset along with the new layer; otherwise eatPizza below
    // would return 0 without a bite.
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(eat->foodContainer->getPosition(), Vec2(0, 0)) << "in place, no slide";
    EXPECT_EQ(eat->foodContainer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(again->getPosition(), first->getPosition());
    EXPECT_EQ(alphaAt(again->getRenderTexture(), 150, 294 - 60), 255) << "a whole slice";
    recorder().clear();
    // Food is not measured before that many bites, so fewer would mean that the first round's
    // result was carried over.
    EXPECT_GE(eatPizza(eat), MakeEatLayer::kMeasureEvery);
    EXPECT_EQ(plays("cheer_star.mp3"), 1u) << "the finish shows again";

    seconds(2.5f);
    tapNode(barButton(eat, Tag::kTagNext));
    throughTransition();
    EXPECT_TRUE(runningLayer<ChooseScene>());
    EXPECT_EQ(stackSize(), 1u) << "only the choice scene is left";
}

TEST_F(PizzaEatTest, WithoutASavedSliceAnEmptyPictureOfThePlatesSizeIsEatenAtTheFifthBite) {
    PizzaStepHelp::forgetPicture(PizzaEatScene::kPictureName);
    // The capture has to exist before the scene starts, because the warning about the missing
    // picture comes while it is being built.
    LogCapture log;
    PizzaEatScene* eat = runPizzaEat();
    ASSERT_TRUE(eat);
    EXPECT_GE(testing_support::warningLines(log), 1u);
    ASSERT_TRUE(eat->eatPlate);
    seconds(1.2f);
    // With no picture to take a size from, the food takes the plate's. The taps go to the point
    // the food is centred on.
    expectEmptyFoodEatenAtTheFifthBite(eat, foodOf(eat), eat->eatPlate->getContentSize(), [&] { tap(Vec2(320, 340)); });
}

TEST_F(PizzaEatTest, EachRoundEatsItsOwnSliceEvenWhenTheRewrittenFileLooksUnchanged) {
    // Two pizzas whose pictures have one size, one file length and one modification time, the
    // second copied over the first behind the engine's back: a cached copy would show the first.
    struct Round {
        const char* name;
        Color4B colour;
    } rounds[] = {{"red", Color4B(220, 40, 30, 255)}, {"green", Color4B(30, 200, 40, 255)}};
    namespace fs = std::filesystem;
    const std::string path = FileUtils::getInstance()->getWritablePath() + PizzaEatScene::kPictureName;
    fs::file_time_type firstTime;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        const std::string made = writePicture(std::string(round.name) + ".png", 200, 100, round.colour);
        // Copied with the standard library, so the engine gets no notice that the file behind its
        // cached texture has changed.
        fs::copy_file(made, path, fs::copy_options::overwrite_existing);
        if (&round == &rounds[0]) {
            firstTime = fs::last_write_time(path);
            ASSERT_TRUE(TextureCache::getInstance()->addImage(path)); // an earlier reader keeps it cached
        } else {
            // Equal length and the restored time below make the second file look like the first.
            // If the lengths differed, a size check could spot the change and the test would lose
            // its point.
            ASSERT_EQ(fs::file_size(path), fs::file_size(FileUtils::getInstance()->getWritablePath() + "red.png"));
            fs::last_write_time(path, firstTime);
        }
        PizzaEatScene* eat = runPizzaEat();
        ASSERT_TRUE(eat);
        MakeEatLayer* food = foodOf(eat);
        ASSERT_TRUE(food);
        // (150, 75) is the middle of the 300 x 150 picture, away from edges that scaling could
        // blend.
        const Color4B seen = colourAt(food->getRenderTexture(), 150, 75);
        // The rounds differ by 190 in red and 160 in green, so a tolerance of 4 allows for
        // rounding but cannot let the earlier picture pass.
        EXPECT_NEAR(seen.r, round.colour.r, 4);
        EXPECT_NEAR(seen.g, round.colour.g, 4);
    }
}

} // namespace
