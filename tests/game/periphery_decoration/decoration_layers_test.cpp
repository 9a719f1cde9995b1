// The tracker's decoration layers and its drink: filled by the cup scene, sipped in the share scene.
#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "decoration/DecorateManager.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

// The drink's centre in the manager's space, and its picture's size.
const Vec2 kDrinkAt(320, 480);
// Around its centre the drink covers x 270 to 370 and y 380 to 580; the alpha probes in the tests
// are chosen from these edges.
constexpr int kDrinkW = 100, kDrinkH = 200;

// Drives the shared tracker on a fresh layer and reads the outcome from its layers, its drink
// level and the alpha of its textures. The drink's picture is one solid colour, so alpha alone
// tells where drink was drawn.
class DecorationLayersTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        tracker = DecorateManager::getInstance();
        RefPtr<Layer> made = Layer::create();
        scene->addChild(made);
        parent = made.get();
        drinkPicture = writePicture("drink.png", kDrinkW, kDrinkH, Color4B(40, 120, 230, 255));
    }
    RefPtr<Sprite> drink() { return Sprite::create(drinkPicture); }
    // The cup scene's order: drink layers, the mask, then the drink.
    void pourDrink(bool withMask = false) {
        tracker->initWithParent(parent, 1);
        // Over the whole drink, opaque in its upper half only.
        if (withMask)
            tracker->setDrinkMaskSprite(Sprite::create(writePicture("mask.png", kDrinkW, kDrinkH, [](int, int y) {
                // Row 0 is the top of the picture, so the opaque half lies at y 480 to 580 on the
                // stage.
                return y < kDrinkH / 2 ? Color4B(0, 0, 0, 255) : Color4B(0, 0, 0, 0);
            })));
        tracker->addDecoration(drink(), kDrinkLayer, "", kDrinkAt, 0);
    }
    // Asks the scheduler itself, where the sip timer is found by its key together with the tracker
    // as target.
    bool sipping() const {
        return Director::getInstance()->getScheduler()->isScheduled(DecorateManager::kDrinkTimerKey, tracker);
    }

    DecorateManager* tracker = nullptr;
    Layer* parent = nullptr;
    std::string drinkPicture;
};

} // namespace

TEST_F(DecorationLayersTest, EachModeJoinsTheParentWithItsOwnLayers) {
    struct Case {
        int mode;
        bool food, drink;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Drops the layers of the mode before, so that a layer the next mode does not make is
        // null.
        tracker->reset();
        tracker->initWithParent(parent, c.mode);
        EXPECT_EQ(tracker->getParent(), parent);
        for (Layer* layer : {tracker->foodBackLayer, tracker->foodLayer, tracker->foodFrontLayer})
            EXPECT_EQ(layer != nullptr, c.food);
        for (Layer* layer :
             {tracker->drinkBackLayer, tracker->drinkLayer, tracker->drinkEatableLayer, tracker->drinkFrontLayer})
            EXPECT_EQ(layer != nullptr, c.drink);
        for (Layer* layer :
             {tracker->eatableFrontLayer, tracker->uneatableFrontLayer, tracker->extraLayer1, tracker->extraLayer2}) {
            ASSERT_TRUE(layer);
            EXPECT_EQ(layer->getParent(), tracker);
        }
    }
}

TEST_F(DecorationLayersTest, AGivenLayerIsEmptiedAndAddedAgainWhileExistingFoodLayersStay) {
    tracker->initWithParent(parent, 2);
    tracker->addDecoration(Sprite::create(drinkPicture), kFoodLayer, "a", Vec2(1, 1), 0);
    tracker->addDecoration(Sprite::create(drinkPicture), kDrinkBackLayer, "b", Vec2(1, 1), 0);
    Layer* food = tracker->foodLayer;
    Layer* drinkBack = tracker->drinkBackLayer;
    // Called again without a reset, so it meets existing layers. Both sorts keep the same layer
    // objects, but only the drink layers lose their children.
    tracker->initWithParent(parent, 2);
    EXPECT_EQ(tracker->foodLayer, food);
    EXPECT_EQ(food->getChildrenCount(), 1u) << "existing food layers are left as they are";
    EXPECT_EQ(tracker->drinkBackLayer, drinkBack);
    EXPECT_EQ(drinkBack->getChildrenCount(), 0u) << "drink layers are emptied";
    EXPECT_EQ(drinkBack->getParent(), tracker);
}

TEST_F(DecorationLayersTest, EveryKindGoesToItsLayerAndANamedOneReplacesItsNamesake) {
    tracker->initWithParent(parent, 2);
    // Indexed by kind number. The drink's slot is null because the drink is drawn into a texture
    // instead of joining a layer, and the loop passes over it.
    Layer* const layers[] = {tracker->foodBackLayer,
                             tracker->foodLayer,
                             tracker->foodFrontLayer,
                             tracker->drinkBackLayer,
                             nullptr,
                             tracker->drinkEatableLayer,
                             tracker->drinkFrontLayer,
                             tracker->uneatableFrontLayer,
                             tracker->eatableFrontLayer,
                             tracker->extraLayer1,
                             tracker->extraLayer2};
    for (int kind = 0; kind <= 10; ++kind) {
        if (kind == kDrinkLayer) continue;
        SCOPED_TRACE(kind);
        RefPtr<Sprite> first = Sprite::create(drinkPicture), second = Sprite::create(drinkPicture);
        RefPtr<Sprite> unnamed1 = Sprite::create(drinkPicture), unnamed2 = Sprite::create(drinkPicture);
        tracker->addDecoration(first, kind, "item", Vec2(10, 20), 3);
        EXPECT_EQ(first->getParent(), layers[kind]);
        EXPECT_EQ(first->getLocalZOrder(), 3);
        EXPECT_EQ(first->getPosition(), Vec2(10, 20));
        tracker->addDecoration(second, kind, "item", Vec2(30, 40), 1);
        EXPECT_FALSE(first->getParent()) << "the same name replaces";
        EXPECT_EQ(second->getParent(), layers[kind]);
        tracker->addDecoration(unnamed1, kind, "", Vec2(), 0);
        tracker->addDecoration(unnamed2, kind, "", Vec2(), 0);
        // The three are second, unnamed1 and unnamed2; first has already been replaced.
        EXPECT_EQ(layers[kind]->getChildrenCount(), 3u) << "empty names accumulate";
    }
    RefPtr<Sprite> stray = Sprite::create(drinkPicture);
    // One past the last kind. Position and name are set all the same, but the sprite gets no
    // parent.
    tracker->addDecoration(stray, 11, "stray", Vec2(5, 6), 0);
    EXPECT_FALSE(stray->getParent());
    EXPECT_EQ(stray->getPosition(), Vec2(5, 6));
    EXPECT_EQ(stray->getName(), "stray");
}

TEST_F(DecorationLayersTest, TheDrinkStandsOnItsBottomCentreCutByTheMaskIntoTheCupPicture) {
    pourDrink(true);
    Sprite* sprite = tracker->drinkSprite.get();
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->getParent()) << "the drink is drawn, not added";
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.f));
    // The place given to addDecoration is the picture's centre. With the anchor at the bottom, the
    // sprite goes down by half its height, from 480 to 380, and its foot stays there when the
    // level shortens the picture.
    EXPECT_EQ(sprite->getPosition(), Vec2(kDrinkAt.x, kDrinkAt.y - kDrinkH / 2.f));
    EXPECT_EQ(tracker->drinkSize, Size(kDrinkW, kDrinkH));
    ASSERT_TRUE(tracker->drinkCupTexture);
    EXPECT_EQ(tracker->drinkCupTexture->getParent(), tracker->drinkLayer);
    EXPECT_EQ(tracker->drinkMaskSprite->getPosition(), kDrinkAt);
    RenderTexture* cup = tracker->drinkCupTexture.get();
    // Height 530 is in the drink's upper half and 410 in its lower one, while x 200 lies left of
    // its edge at 270.
    EXPECT_GT(alphaAt(cup, 320, 530), 0) << "inside the mask";
    EXPECT_EQ(alphaAt(cup, 320, 410), 0) << "drink, but outside the mask";
    EXPECT_EQ(alphaAt(cup, 200, 480), 0) << "no drink";
}

TEST_F(DecorationLayersTest, ALevelKeepsTheUpperPartOfThePictureStandingOnTheBottomAndNeverLessThanNothing) {
    pourDrink();
    struct Case {
        int level;
        float height;
    } cases[] = {{100, kDrinkH}, {50, kDrinkH / 2.f}, {0, 0.f}, {-2, 0.f}};
    // The height is the level's percentage of 200, so 50 gives 100. Sipping ends at level -2,
    // which has to give height 0 and not a negative rectangle.
    const int bottom = static_cast<int>(kDrinkAt.y) - kDrinkH / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        tracker->_showDrink(c.level);
        EXPECT_EQ(tracker->drinkSprite->getTextureRect().size.height, c.height);
        RenderTexture* shown = tracker->drinkTexture.get();
        // Two pixels above the foot, at y 382, there is drink unless the height is 0. Two pixels
        // above the expected top there is none, for example at y 482 for level 50.
        EXPECT_EQ(alphaAt(shown, 320, bottom + 2) > 0, c.height > 0);
        EXPECT_EQ(alphaAt(shown, 320, bottom + static_cast<int>(c.height) + 2), 0);
    }
}

TEST_F(DecorationLayersTest, SipsFallByTwoEveryThirdOfASecondUntilTheDrinkRunsOut) {
    pourDrink();
    tracker->doDrink();
    EXPECT_EQ(tracker->drinkLevel, 98) << "the first sip at once";
    // Another touch sips at once too, but must not start a second timer: two timers would take the
    // level from 96 to 92 at the next step.
    tracker->doDrink();
    EXPECT_EQ(tracker->drinkLevel, 96);
    seconds(0.31f);
    EXPECT_EQ(tracker->drinkLevel, 94) << "one timer, however often the drink is touched";
    // 48 steps of 2 bring 94 down to -2. The extra 0.05 s keeps the clock clear of the exact step
    // time.
    seconds(0.3f * 48 + 0.05f);
    EXPECT_EQ(tracker->drinkLevel, -2);
    EXPECT_TRUE(sipping());
    // At -2 the timer is still on. Only the next step finds the drink empty, and it ends the timer
    // without lowering the level.
    seconds(0.3f);
    EXPECT_FALSE(sipping()) << "the step after empty stops";
    EXPECT_EQ(tracker->drinkLevel, -2);
}

TEST_F(DecorationLayersTest, StopDrinkFindsTheSipsAfterTheSceneChanged) {
    pourDrink();
    tracker->doDrink();
    // The timer belongs to the tracker in the director's scheduler, not to the old scene, so it
    // has to be found after the change.
    Director::getInstance()->replaceScene(Scene::create());
    frames(2);
    tracker->stopDrink();
    EXPECT_FALSE(sipping());
    const int level = tracker->drinkLevel;
    // Three sips would fall into this second if the timer were still running.
    seconds(1.f);
    EXPECT_EQ(tracker->drinkLevel, level);
}

TEST_F(DecorationLayersTest, WithoutADrinkNothingIsSippedAndReDecorateDropsTheDrink) {
    // The layers exist but hold no drink, so doDrink must neither start the timer nor lower the
    // level.
    tracker->initWithParent(parent, 1);
    tracker->doDrink();
    EXPECT_FALSE(sipping());
    EXPECT_EQ(tracker->drinkLevel, 100);
    pourDrink();
    tracker->addDecoration(drink(), kDrinkBackLayer, "", Vec2(), 0);
    // The layers stay and are emptied, while the drink's sprite and texture are let go, which
    // leaves doDrink with nothing to sip again.
    tracker->reDecorate();
    EXPECT_FALSE(tracker->drinkCupTexture);
    EXPECT_FALSE(tracker->drinkSprite);
    EXPECT_EQ(tracker->drinkBackLayer->getChildrenCount(), 0u);
    tracker->doDrink();
    EXPECT_FALSE(sipping());
}

TEST_F(DecorationLayersTest, TheFinishedCupShowsItsDrinkFullAgain) {
    pourDrink();
    // Level 10 shortens the picture to 20 of its 200, so the full height afterwards must come from
    // showFinishedFood.
    tracker->_showDrink(10);
    RefPtr<Layer> container = Layer::create();
    scene->addChild(container);
    tracker->showFinishedFood(container);
    EXPECT_EQ(tracker->drinkTexture->getParent(), container.get());
    EXPECT_EQ(tracker->drinkSprite->getTextureRect().size.height, kDrinkH);
}

TEST_F(DecorationLayersTest, TheFinishedCupLeavesWhatLiesBehindItUntouched) {
    pourDrink();
    RefPtr<Layer> container = Layer::create();
    scene->addChild(container);
    tracker->showFinishedFood(container);
    RefPtr<RenderTexture> screen = RenderTexture::create(640, 960);
    RefPtr<LayerColor> wall = LayerColor::create(Color4B(200, 30, 30, 255), 640, 960);
    // Wall and cup go into the same texture, the wall first, so anything the cup's drawing clears
    // or paints over shows in the wall's colour.
    screen->beginWithClear(0, 0, 0, 0);
    screen->visit(wall.get());
    screen->visit(container.get());
    screen->end();
    // The drawing has to be carried out before its pixels can be read back.
    Renderer::flushCurrent();
    const std::vector<uint8_t> pixels = screen->readPixels();
    // A corner far from the drink: the wall's own colour.
    EXPECT_EQ(pixels[0], 200);
    EXPECT_EQ(pixels[1], 30);
    EXPECT_EQ(pixels[2], 30);
}
