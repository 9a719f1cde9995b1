/*
 * Gives the eating tests their common ground: a minimal eat scene, a fixture that opens a view and
 * drives the scene with taps, and helpers that read pixels and dialogs. SetUp writes the food
 * picture and leaves its path in a static, so it has to run before a TestEatScene is created. The
 * scene draws that picture into a bitable layer and registers it with the shared DecorateManager,
 * and eatUp asks the same tracker when to stop tapping. The tracker outlives a test case, which is
 * why it is reset on both sides of one.
 */
#include "tests/game/eating/EatingFixture.h"

#include <cstdlib>

#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/DecorateManager.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"

using namespace engine;

int alphaAt(RenderTexture* target, int x, int y) {
    const std::vector<uint8_t> pixels = target->readPixels();
    // Four bytes a pixel, alpha last, rows of getPixelsWide(): in a target 90 wide, pixel (2, 1)
    // has its alpha at (90 + 2) * 4 + 3 = 371. The caller must keep x and y inside the target.
    return pixels[(static_cast<size_t>(y) * target->getPixelsWide() + x) * 4 + 3];
}

RefPtr<MyRenderTexture> filledTarget(int width, int height, Color4B colour) {
    RefPtr<MyRenderTexture> target = MyRenderTexture::create(width, height);
    RefPtr<LayerColor> fill = LayerColor::create(colour, static_cast<float>(width), static_cast<float>(height));
    // Clearing to transparent first means a colour of alpha 0 leaves an empty picture, which the
    // tests use as food that is already gone.
    target->beginWithClear(0, 0, 0, 0);
    target->visit(fill.get());
    target->end();
    return target;
}

void expectEmptyFoodEatenAtTheFifthBite(ShareBaseScene* eat, MakeEatLayer* food, const Size& expected,
                                        const std::function<void()>& bite) {
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(eat && food);
    EXPECT_EQ(food->getRenderTexture()->getPixelsWide(), static_cast<int>(expected.width));
    EXPECT_EQ(food->getRenderTexture()->getPixelsHigh(), static_cast<int>(expected.height));
    for (int n = 1; n <= 4; ++n) {
        bite();
        // A layer measures its eaten share on each fifth bite, so even wholly transparent food
        // still counts as unfinished here.
        EXPECT_FALSE(DecorateManager::getInstance()->finishedEat()) << "bite " << n;
    }
    bite();
    EXPECT_TRUE(DecorateManager::getInstance()->finishedEat());
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
}

std::string TestEatScene::foodPicture;

RefPtr<Scene> TestEatScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<TestEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<TestEatScene> TestEatScene::create() {
    RefPtr<TestEatScene> scene(new TestEatScene());
    // After a failed init the caller gets null, and scene() then returns a Scene with no layer in
    // it.
    if (!scene->init()) return nullptr;
    return scene;
}

bool TestEatScene::init() {
    if (!ShareBaseScene::init()) return false;
    _showFood();
    RefPtr<EatLayer> touches = EatLayer::create();
    addChildToUILayer(touches);
    // Both callables hold a raw this, so they may be called only while the scene is alive.
    touches->eatBeganCallback = [this](const Vec2& at, bool inDrink) { onEatBeinCallback(at, inDrink); };
    touches->eatEndedCallback = [this](const Vec2& at) { onEatEndCallback(at); };
    eatTouchLayer = touches.get();
    return true;
}

void TestEatScene::_initData() { setExPath("content/make/"); }

void TestEatScene::_reset() {
    ++resets;
    // The reset has to come first: it drops the tracker's eat layers, and after _showFood it would
    // drop the new ones.
    DecorateManager::getInstance()->reset();
    _showFood();
}

void TestEatScene::_showFood() {
    // The container is made once and then only emptied, so the pointer stays good across resets
    // and the content layer does not collect one container for each.
    if (!foodContainer) {
        RefPtr<Layer> container = Layer::create();
        addChildToContentLayer(container);
        foodContainer = container.get();
    } else {
        foodContainer->removeAllChildren();
    }
    DecorateManager* tracker = DecorateManager::getInstance();
    tracker->showFinishedFood(foodContainer);
    RefPtr<Sprite> picture = Sprite::create(foodPicture);
    const Size size = picture->getContentSize();
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // The sprite is placed by its centre, so half its size makes it fill the target: a 160 × 160
    // picture goes to (80, 80).
    picture->setPosition(size.width / 2, size.height / 2);
    target->beginWithClear(0, 0, 0, 0);
    target->visit(picture.get());
    target->end();
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    layer->setRenderTexture(target.get());
    layer->setPosition(kFoodX, kFoodY);
    foodContainer->addChild(layer);
    tracker->setEatableLayer(layer.get());
    food = layer.get();
}

void EatingFixture::SetUp() {
    // The wrapper ends SetUp when openView fails fatally; without it the steps below would run
    // with no view.
    ASSERT_NO_FATAL_FAILURE(openView(640, 960));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ASSERT_NO_FATAL_FAILURE(runScene());
    DecorateManager::getInstance()->reset();
    TestEatScene::foodPicture = writePicture("food.png", kFoodSize, kFoodSize, Color4B(230, 150, 40, 255));
    recorder().clear();
}

void EatingFixture::TearDown() {
    DecorateManager::getInstance()->reset();
    GameTestFixture::TearDown();
    // Textures are cached by path, so dropping them keeps a later case from getting old pixels for
    // a file it has written anew.
    TextureCache::getInstance()->removeAllTextures();
}

TestEatScene* EatingFixture::runEatScene() {
    Director::getInstance()->replaceScene(TestEatScene::scene());
    // The replacement takes effect in the frame step, and only then can runningLayer find the new
    // scene's layer.
    frames(1);
    return runningLayer<TestEatScene>();
}

TestEatScene* EatingFixture::pushEatScene() {
    SceneManager::pushTheScene<TestEatScene>(0);
    throughTransition();
    return runningLayer<TestEatScene>();
}

int EatingFixture::eatUp(int limit) {
    DecorateManager* tracker = DecorateManager::getInstance();
    int bites = 0;
    // Both loops test the limit and the tracker, so tapping stops at the very bite that finishes
    // the food and the result does not pass limit.
    for (int round = 0; bites < limit && !tracker->finishedEat(); ++round)
        for (int i = 0; i < 9 && bites < limit && !tracker->finishedEat(); ++i, ++bites) {
            // A 3 × 3 grid over the food, a little shifted each round.
            const float step = kFoodSize / 3.f, shift = static_cast<float>(round % 3) * 7.f;
            // In round 1 with i = 4 the tap lands at (220 + 80 + 7, 380 + 80 - 7) = (307, 453).
            // The shift runs 0, 7, 14 and starts again, so later rounds take crumbs left between
            // earlier bites.
            tap(Vec2(TestEatScene::kFoodX + step * (i % 3 + 0.5f) + shift,
                     TestEatScene::kFoodY + step * (i / 3 + 0.5f) - shift));
        }
    return bites;
}

Button* EatingFixture::barButton(ExtensionScene* scene, int tag) {
    return dynamic_cast<Button*>(scene->uiLayout->getButton(tag));
}

Dialog* EatingFixture::openDialog() {
    return dynamic_cast<Dialog*>(Director::getInstance()->getRunningScene()->getChildByTag(9999));
}

std::string EatingFixture::dialogText(Dialog* dialog) {
    // The content is told from the other labels by its font size of 40; a dialog with no such
    // label gives an empty string.
    for (Label* label : findAll<Label>(dialog))
        if (label->getFontSize() == 40) return label->getString();
    return "";
}

size_t EatingFixture::dialogButtons(Dialog* dialog) { return findAll<MenuItemSprite>(dialog).size(); }

void EatingFixture::answerDialog(Dialog* dialog, size_t button) {
    // at() throws when the dialog has no button of that index, so asking for a missing answer
    // fails the test.
    tapNode(findAll<MenuItemSprite>(dialog).at(button));
    seconds(0.4f);
}

void EatingFixture::screenshot(const std::string& name) {
    const char* folder = std::getenv("TOVANU_SCREENSHOT_DIR");
    // With the variable unset or empty not even a frame is stepped, so ordinary runs keep their
    // timing.
    if (!folder || !*folder) return;
    frames(1);
    testing_support::saveScreen(folder, name);
}

size_t EatingFixture::stackSize() { return Director::getInstance()->getSceneStack().size(); }
