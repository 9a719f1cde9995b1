/*
 * Plays the decorate and eat scenes the way a finger would and reads back what they drew. The
 * gesture helpers build on one another: a fresh decorate scene, the patty dropped on the bun,
 * categories and items tapped, then next and the bites. Each one waits out the animations its
 * gesture starts, so the next call finds the widgets at rest. The pixel helpers turn a screen, a
 * saved picture or a bitable picture into colours that tests can compare.
 */
#include "tests/game/burger_eat/BurgerFixture.h"

#include "core/ConfigManager.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorationUtil.h"
#include "decoration/ItemCell.h"
#include "decoration/ItemScrollView.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "tests/support/ScreenshotFolder.h"

using namespace engine;

void BurgerFixture::SetUp() {
    EatingFixture::SetUp();
    ConfigManager::getInstance()->loadFile("config/config.plist");
    UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
    UserDefault::getInstance()->flush();
}

BurgerDecorateScene* BurgerFixture::runDecorate() {
    // Whatever an earlier round left goes: the decorate step comes in as the only scene.
    Director::getInstance()->popToRootScene();
    // Each change of the scene stack gets a frame of its own, so the pop has been carried out
    // before the replacement is asked for.
    frames(1);
    Director::getInstance()->replaceScene(BurgerDecorateScene::scene());
    frames(1);
    return runningLayer<BurgerDecorateScene>();
}

void BurgerFixture::dragPatty(BurgerDecorateScene* decorate, Vec2 to) {
    seconds(1.1f);
    ASSERT_TRUE(decorate->patty);
    const Vec2 from = decorate->patty->getPosition();
    // About 8 units a step, and at least two steps however short the way. From the patty's home at
    // (480, 540) to (160, 540) it is 320 / 8 + 2 = 42 steps.
    drag(from, to, static_cast<int>(from.distance(to) / 8.f) + 2);
}

void BurgerFixture::placePatty(BurgerDecorateScene* decorate) {
    dragPatty(decorate, kPlateAtArrival + Vec2(0, 20));
    // The patty plate leaves in 1 s, then the bars rise and their scroll hints play.
    seconds(1.1f);
    seconds(2.5f);
}

void BurgerFixture::tapCategory(BurgerDecorateScene* decorate, int index) {
    ASSERT_TRUE(decorate->typeScrollView);
    Node* button = decorate->typeScrollView->getScrollView()->getInnerContainer()->getChildByTag(index);
    ASSERT_TRUE(button) << "category " << index;
    // A button off the visible part of the bar: the bar is swiped towards it first.
    const float barY = decorate->typeScrollView->convertToWorldSpace(Vec2(0, 65)).y;
    // On the 640 wide view a button counts as reachable between x 60 and 580. One too far left is
    // brought in by a swipe from 170 to 470, one too far right by the reverse. Its place is read
    // again after each swipe has settled, and four swipes are the limit.
    for (int swipes = 0; swipes < 4; ++swipes) {
        const float x = middleOf(button).x;
        if (x > 60 && x < visibleSize.width - 60) break;
        const float by = x < 60 ? 300.f : -300.f;
        drag(Vec2(320 - by / 2, barY), Vec2(320 + by / 2, barY), 15);
        seconds(1.5f);
    }
    tap(middleOf(button));
    // The new items' scroll hint.
    seconds(1.5f);
}

void BurgerFixture::tapItem(BurgerDecorateScene* decorate, int n) {
    ASSERT_TRUE(decorate->itemScrollView);
    auto* cell =
        dynamic_cast<ItemCell*>(decorate->itemScrollView->getScrollView()->getInnerContainer()->getChildByTag(n));
    ASSERT_TRUE(cell) << "item " << n;
    // Item tags start at 1, category tags at 0. The strip is not swiped here, so the cell has to
    // be in view already.
    tap(cell->convertToWorldSpace(Vec2::ZERO));
    frames(1);
}

BurgerEatScene* BurgerFixture::pressNext(BurgerDecorateScene* decorate) {
    Button* next = barButton(decorate, GameUILayoutLayer::kTagNext);
    if (!next) return nullptr;
    tapNode(next);
    // The bun drops (0.5 s), the burger squashes (1 s), then the fade.
    seconds(1.6f);
    throughTransition();
    return runningLayer<BurgerEatScene>();
}

int BurgerFixture::eatBurger(int limit) {
    DecorateManager* tracker = DecorateManager::getInstance();
    int bites = 0;
    // Over the burger's box in the saved picture: the bun's width, from under the bun to above
    // the highest stack.
    const Rect area(kBurgerX - 165, kEatBurgerY - 70, 330, 420);
    // The first pass starts at (155, 270) and takes 7 columns by 9 rows, 63 bites. The next two
    // start 14 and 28 further on to reach what was left between the bites, and the fourth begins
    // at the first place again. The tracker is asked before each bite, so none follows the one
    // that finishes the burger.
    for (int pass = 0; bites < limit && !tracker->finishedEat(); ++pass) {
        const float shift = static_cast<float>(pass % 3) * 14.f;
        for (float y = area.getMinY() + shift; y <= area.getMaxY() && bites < limit && !tracker->finishedEat(); y += 50)
            for (float x = area.getMinX() + shift; x <= area.getMaxX() && bites < limit && !tracker->finishedEat();
                 x += 50, ++bites)
                tap(Vec2(x, y));
    }
    return bites;
}

DecorationUtil* BurgerFixture::sticker(BurgerDecorateScene* decorate, size_t i) {
    const auto& children = decorate->decorationNode->getChildren();
    return i < children.size() ? dynamic_cast<DecorationUtil*>(children[i].get()) : nullptr;
}

Color4B BurgerFixture::screenPixel(Vec2 at) {
    frames(1);
    RefPtr<Image> image = captureScreen(*Director::getInstance()->getOpenGLView());
    return pixelOf(*image, static_cast<int>(at.x), static_cast<int>(at.y));
}

Color4B BurgerFixture::layersColour() {
    MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
    if (!food || !food->getRenderTexture()) return Color4B(0, 0, 0, 0);
    // Layers at 40, 60 and 80 above the burger's origin, the bun from 95 up.
    return meanColour(food->getRenderTexture(), 230, 410, static_cast<int>(kEatBurgerY) + 55,
                      static_cast<int>(kEatBurgerY) + 85);
}

Color4B BurgerFixture::pixelOf(const Image& image, int x, int y) {
    // The image's rows run from the top down while y counts up: in a picture 960 high, y 0 is row
    // 959. The point must lie inside the image.
    const uint8_t* p = image.getData() + (static_cast<size_t>(image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

Color4B BurgerFixture::meanColour(MyRenderTexture* target, int x0, int x1, int y0, int y1) {
    const std::vector<uint8_t> pixels = target->readPixels();
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * target->getPixelsWide() + x) * 4];
            // Bitten holes and soft edges are left out, as they would pull the mean away from the
            // food's colour. A band with nothing opaque gives transparent black.
            if (p[3] < 250) continue;
            r += p[0], g += p[1], b += p[2], ++n;
        }
    if (n == 0) return Color4B(0, 0, 0, 0);
    return Color4B(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
}

std::string BurgerFixture::savedPath() const {
    return FileUtils::getInstance()->getWritablePath() + BurgerEatScene::kPictureName;
}

void BurgerFixture::screenshot(const std::string& name) {
    // Kept in TOVANU_SCREENSHOT_DIR when it is set; otherwise gone when the test program ends.
    static testing_support::ScreenshotFolder folder;
    frames(1);
    testing_support::saveScreen(folder.path(), name);
}
