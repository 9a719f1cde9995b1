/*
 * Plays the bun step with one simulated finger: the knife cuts the bun, sausage and onions are
 * dropped on it, sauce is drawn over it, and next saves the result as a picture. The `dressed`
 * helper runs the steps up to the sauce in the order the scene needs, waiting for each prop to
 * appear, and both tests start from it. One test follows the saved picture into the eat scene and
 * compares pixels there; the other resets the sauce before saving. `bun` points into the running
 * scene, so it must not be used once the eat scene has replaced it.
 */
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/MakeEatLayer.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "hotdog/HotdogCutBreadScene.h"
#include "hotdog/HotdogEatScene.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/game/hotdog/HotdogEatFixture.h"
#include "v2.0/ScribbleSauce.h"

using namespace engine;

namespace {

class CutBreadTest : public HotdogEatFixture {
protected:
    void SetUp() override {
        HotdogEatFixture::SetUp();
        bun = start<HotdogCutBreadScene>();
        ASSERT_TRUE(bun);
        // Lets the props come to rest, so that positions read by the helpers are no longer
        // changing.
        seconds(1.1f);
    }

    // Knife moves with its blade over the bun until `count` moves are counted (or it cuts), lifted.
    void cutTo(int count) {
        DragNode* knife = bun->knife;
        press(knife->getPosition());
        // The first drag brings the blade over the bun; later drags start there.
        if (knife->getPosition().distance(knife->getOrgPosition()) < 1.f)
            moveTo(finger + (bun->board->getPosition() - knife->getPosition()) + Vec2(40, 6), 12);
        // The count falls back to 0 when the bun is cut, so a call with 20 ends through the knife
        // losing its touch, not through the count. The limit of 100 keeps a knife that counts
        // nothing from looping forever. The swings of 6 units left and right cancel out, so the
        // blade stays over the bun.
        for (int i = 0; bun->cutMoveCount < count && knife->getTouchEnabled() && i < 100; ++i)
            moveTo(finger + Vec2(i % 2 ? 6.f : -6.f, 0), 1);
        lift();
    }

    // Holds fatal assertions, which return from this helper alone; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
    void dressed() {
        cutTo(15);
        EXPECT_EQ(bun->crumbs->getOpacity(), bun->cutMoveCount) << "crumbs grow with every counted move";
        cutTo(19);
        EXPECT_EQ(bun->cutMoveCount, 19) << "the count survives lifting the finger";
        EXPECT_TRUE(bun->knife->getTouchEnabled()) << "19 moves do not cut";
        // One move beyond 19 reaches the limit: the bun is cut and the counter starts again from
        // 0.
        cutTo(20);
        EXPECT_EQ(bun->cutMoveCount, 0);
        EXPECT_FALSE(bun->knife->getTouchEnabled()) << "cut";
        seconds(2.f);
        screenshot("bun_1_cutting");
        seconds(4.2f);
        EXPECT_FALSE(bun->bun) << "the whole bun is gone after the split";
        ASSERT_TRUE(bun->bottomBun);
        seconds(1.1f);
        ASSERT_TRUE(bun->sausage);
        dragProp(bun->sausage, bun->board->getPosition(), 10);
        EXPECT_FALSE(bun->sausage) << "the dropped sausage is removed and forgotten";
        EXPECT_EQ(bun->fillingNode->getChildrenCount(), 1u);
        seconds(2.1f);
        ASSERT_TRUE(bun->onion);
        dragProp(bun->onion, bun->board->getPosition(), 10);
        seconds(1.7f);
        EXPECT_FALSE(bun->onion) << "the tipped onions are removed and forgotten";
        EXPECT_EQ(bun->fillingNode->getChildrenCount(), 2u);
        seconds(2.7f);
        ASSERT_TRUE(bun->sauceBottle0);
        ASSERT_TRUE(bun->sauceCanvas);
        ASSERT_TRUE(next());
        EXPECT_TRUE(next()->isVisible());
    }

    // The cast gives null for a missing button or one of another type, which is why `dressed`
    // asserts `next()` before using it.
    Button* next() { return dynamic_cast<Button*>(bun->uiLayout->getButton(GameUILayoutLayer::kTagNext)); }
    Button* reset() { return dynamic_cast<Button*>(bun->uiLayout->getButton(GameUILayoutLayer::kTagReset)); }

    // Picks the bottle up, tilts it with one move and draws a line over the bun.
    void draw(DragNode* bottle, Vec2 from, Vec2 to) {
        press(bottle->getPosition());
        moveTo(finger + Vec2(0, -12), 1);
        EXPECT_EQ(bottle->dragState, 2);
        seconds(0.6f);
        // Read after the wait, because the tilt moves the nozzle relative to the bottle's
        // position.
        const Vec2 nozzle = bottle->getWorldSpaceActionPoint();
        // Shifts the finger by the nozzle's distance from the start, so that the nozzle and not
        // the finger lands there. With the nozzle at (100, 50) and `from` at (80, 70), the finger
        // moves by (-20, 20).
        moveTo(finger + (from - nozzle), 6);
        moveTo(finger + (to - from), 20);
        lift();
    }

    HotdogCutBreadScene* bun = nullptr;
};

TEST_F(CutBreadTest, CutFillDrawSaveAFreshPictureAndEatIt) {
    // A picture left by an earlier round, also in the texture cache.
    const std::string stale = writePicture(HotdogCutBreadScene::kSavedName, 10, 10, Color4B(0, 0, 255, 255));
    ASSERT_EQ(stale, HotdogCutBreadScene::savedPath());
    // Puts the old 10 × 10 texture in the cache under the very path the scene will save to. Unless
    // the scene replaces that entry, the later `addImage` returns the old one and the width check
    // fails.
    ASSERT_TRUE(TextureCache::getInstance()->addImage(stale));
    ASSERT_NO_FATAL_FAILURE(dressed());
    const Vec2 middle = bun->topBun->getPosition();
    // Two level lines, each 240 units long, run 10 units above and 10 below the middle of the bun.
    draw(bun->sauceBottle0, middle + Vec2(-120, 10), middle + Vec2(120, 10));
    draw(bun->sauceBottle1, middle + Vec2(-120, -10), middle + Vec2(120, -10));
    EXPECT_EQ(bun->sauceBottle0->dragState, 0) << "taking the mustard sends the ketchup home";
    seconds(0.6f);
    screenshot("bun_2_sauce");
    tapNode(next());
    const std::string path = HotdogCutBreadScene::savedPath();
    RefPtr<Image> saved = Image::createFromFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), static_cast<int>(bun->bottomBun->getContentSize().width));
    EXPECT_EQ(saved->getHeight(), static_cast<int>(bun->bottomBun->getContentSize().height));
    RefPtr<Texture2D> cached = TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->getPixelsWide(), saved->getWidth()) << "no stale texture under the saved name";
    const uint8_t* px = saved->getData();
    const int w = saved->getWidth(), h = saved->getHeight();
    EXPECT_EQ(px[3], 0) << "the top-left corner is transparent";
    // Four bytes per pixel, rows from the top: ten rows above the centre, in the middle column.
    // For a 440 × 220 picture that is (100 * 440 + 220) * 4 = 176880.
    const uint8_t* mid = px + ((h / 2 - 10) * w + w / 2) * 4;
    EXPECT_EQ(mid[3], 255);
    EXPECT_GT(mid[0], 180) << "ketchup or mustard across the middle";
    EXPECT_FALSE(next()->isTouchEnabled()) << "next works once";

    // The eat scene follows under the white fade and bites this very picture.
    seconds(1.2f);
    HotdogEatScene* eat = findOnStage<HotdogEatScene>();
    ASSERT_TRUE(eat);
    EXPECT_FALSE(findOnStage<HotdogCutBreadScene>()) << "replaced, not pushed";
    MakeEatLayer* food = foodOf(eat);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getRenderTexture()->getPixelsWide(), w);
    EXPECT_EQ(food->getRenderTexture()->getPixelsHigh(), h);
    const std::vector<uint8_t> bitable = food->getRenderTexture()->readPixels();
    // The size must be right before the index below is used, or the read could run past the
    // buffer.
    ASSERT_EQ(bitable.size(), static_cast<size_t>(w) * h * 4);
    // Read back bottom row first: the saved picture's row h/2 - 10 from the top.
    const uint8_t* same = &bitable[(static_cast<size_t>(h - 1 - (h / 2 - 10)) * w + w / 2) * 4];
    EXPECT_EQ(same[3], 255);
    EXPECT_NEAR(same[0], mid[0], 3) << "the sauce of this round";
    EXPECT_NEAR(same[1], mid[1], 3);
    seconds(1.f);
    screenshot("bun_3_eat");
    for (float x : {300.f, 340.f, 380.f})
        tap(at(x, 410));
    // The food is centred on x = 320, so column w / 2 + 20 lies at x = 340, under the second of
    // the three taps.
    EXPECT_EQ(alphaAt(food->getRenderTexture(), w / 2 + 20, h / 2), 0) << "bitten where the finger lifted";
    seconds(0.5f);
    screenshot("bun_4_eat_bitten");
}

TEST_F(CutBreadTest, ResetWipesTheSauceAndSendsTheBottlesHome) {
    ASSERT_NO_FATAL_FAILURE(dressed());
    const Vec2 middle = bun->topBun->getPosition();
    DragNode* ketchup = bun->sauceBottle0;
    // Taken before the bottle is picked up, to compare with where the reset leaves it.
    const Vec2 home = ketchup->getOrgPosition();
    // This line runs through the exact centre, the pixel sampled at the end, so sauce that
    // survived the reset would show there.
    draw(ketchup, middle + Vec2(-100, 0), middle + Vec2(100, 0));
    tapNode(reset());
    EXPECT_FALSE(reset()->isEnabled()) << "a second press within 0.5 s does nothing";
    seconds(0.6f);
    EXPECT_TRUE(reset()->isEnabled());
    EXPECT_EQ(ketchup->dragState, 0);
    EXPECT_EQ(ketchup->getPosition(), home);
    EXPECT_FLOAT_EQ(ketchup->getRotation(), 0.f);
    tapNode(next());
    RefPtr<Image> saved = Image::createFromFile(HotdogCutBreadScene::savedPath());
    ASSERT_TRUE(saved);
    // Without sauce the middle shows the sausage's colour, not ketchup red.
    const int w = saved->getWidth(), h = saved->getHeight();
    const uint8_t* mid = saved->getData() + ((h / 2) * w + w / 2) * 4;
    // The bytes are promoted to int, so the difference may be negative without wrapping. Red far
    // above green would mean ketchup.
    EXPECT_LT(mid[0] - mid[1], 120) << "no ketchup left";
}

} // namespace
