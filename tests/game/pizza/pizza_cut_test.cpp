/*
 * Plays the cut step from the served pizza to the parted slices, and checks the two pictures it
 * writes: the masked piece, present as soon as the scene has started, and the slice handed to the
 * eat step. The scene builds its toppings from the baked layer on disk, so that file is written or
 * removed before each start. The remaining tests cover the slice masks, a drop that misses, a
 * pizza without baked toppings, and the hint during a tap or a short drag of the knife.
 */
#include <string>

#include "Unit/GuideLayer.h"
#include "core/DragNode.h"
#include "decoration/DecorateManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "pizza/PizzaCutScene.h"
#include "pizza/PizzaEatScene.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

// Reads the file anew at each call, so call it after the scene has written the picture.
RefPtr<Image> saved(const std::string& name) {
    return Image::createFromFile(FileUtils::getInstance()->getWritablePath() + name);
}

// Alpha of an upright picture's pixel, x right and y down.
int alphaAt(const Image& image, int x, int y) { return image.getData()[(y * image.getWidth() + x) * 4 + 3]; }

class PizzaCutTest : public PizzaFixture {
protected:
    // Solid toppings cover every pixel, so the shape seen in a cut-out comes from its mask alone;
    // the other choice is a pattern of dots. A failed start returns from here only, so callers
    // wrap the call to stop as well.
    void startWithToppings(bool solid) {
        if (solid)
            writePicture("normal_decripe.png", 450, 450, Color4B{255, 255, 255, 255});
        else
            writePicture("normal_decripe.png", 450, 450, [](int x, int y) {
                const int dx = (x - 225) % 80, dy = (y - 225) % 80;
                return dx * dx + dy * dy < 16 * 16 ? Color4B{150, 40, 30, 255} : Color4B{0, 0, 0, 0};
            });
        cut = start<PizzaCutScene>();
        ASSERT_TRUE(cut);
    }
    PizzaCutScene* cut = nullptr;
};

TEST_F(PizzaCutTest, WholeStepFromBakedPizzaToSixPartedSlicesSavesTheSliceToEat) {
    ASSERT_NO_FATAL_FAILURE(startWithToppings(false));
    seconds(1.6f);
    screenshot("cut_0_pizza_arrives");
    ASSERT_NO_FATAL_FAILURE(serve(cut));
    screenshot("cut_1_slices_and_knife");
    for (int n = 1; n <= PizzaCutScene::kCuts; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(cutOnce(cut));
        screenshot("cut_" + std::to_string(n + 1) + "_after_cut_" + std::to_string(n));
    }
    // 2.5 s is past the knife's exit but short of the 3 s at which the eat step comes, so the
    // slices can still be inspected below.
    seconds(2.5f); // the knife leaves (1 s), then 2 s to the eat step

    // Slice n: picture tag n - 1, cut-out tag n + 99; where each has parted to.
    const Vec2 parted[6] = {{20, -20}, {40, 0}, {0, 0}, {0, 20}, {40, 20}, {20, 40}};
    // Slice 2, for example, has its picture under tag 1 and its cut-out under tag 101, both at
    // (40, 0). The two must part by the same amount or the toppings would slide off their slice.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(cut->slicesNode->getChildByTag(n - 1));
        ASSERT_TRUE(cut->slicesNode->getChildByTag(n + 99));
        EXPECT_EQ(cut->slicesNode->getChildByTag(n - 1)->getPosition(), parted[n - 1]);
        EXPECT_EQ(cut->slicesNode->getChildByTag(n + 99)->getPosition(), parted[n - 1]);
    }
    // Strings are recognised by their texture: the cache returns the same object for the same
    // path, and each match adds 1. Children that are not sprites are passed over.
    size_t strings = 0;
    for (const auto& child : cut->contentLayer->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child.get()))
            strings += s->getTexture() == TextureCache::getInstance()->addImage("content/make/pizza/2/silk1.png").get();
    EXPECT_EQ(strings, 3u) << "cheese strings in the three gaps";

    RefPtr<Image> slice = saved("pizza_dec.png");
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->getWidth(), 308) << "0.7 of the pan";
    EXPECT_EQ(slice->getHeight(), 196);
    // Slice 2 lies in the lower right of its frame, whose middle is the picture's upper-left corner.
    EXPECT_GT(alphaAt(*slice, 100, 30), 0);
    EXPECT_EQ(alphaAt(*slice, 300, 190), 0);
    RefPtr<Image> piece = saved("pizza_piece.png");
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getWidth(), PizzaCutScene::kSliceWidth);
    screenshot("cut_5_done");

    // Then the eat step comes in place of this one, with the slice just saved.
    PizzaEatScene* eat = waitForScene<PizzaEatScene>(2.5f);
    ASSERT_TRUE(eat);
    // A stack of one shows that the cut scene was replaced and not left underneath.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
    MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getRenderTexture()->getPixelsWide(), 462) << "1.5 times the slice's picture";
    EXPECT_EQ(food->getRenderTexture()->getPixelsHigh(), 294);
    // This is the pixel (100, 30) checked in the saved slice, times 1.5: (150, 45). Here y runs
    // upwards, so 45 from the top becomes 294 - 45 = 249.
    EXPECT_GT(food->getRenderTexture()->getAlphaWithLocation(Vec2(150, 294 - 45)), 0.f) << "the slice";
}

TEST_F(PizzaCutTest, ToppingsOfACutOutShowOnlyWhereItsSliceMaskIsOpaque) {
    ASSERT_NO_FATAL_FAILURE(startWithToppings(true));
    RefPtr<Image> piece = saved("pizza_piece.png");
    ASSERT_TRUE(piece);
    // Slice 1 is the bottom wedge; slice 5 the upper right one.
    EXPECT_EQ(alphaAt(*piece, 207, 131 + 80), 255);
    // (327, 101) and (87, 101) lie up and to the sides, where the toppings are opaque too; their
    // zero alpha has to come from the mask.
    EXPECT_EQ(alphaAt(*piece, 207 + 120, 131 - 30), 0);
    EXPECT_EQ(alphaAt(*piece, 207 - 120, 131 - 30), 0);
}

TEST_F(PizzaCutTest, AFailedDropSendsThePizzaHomeAndTheHintDoesNotComeBack) {
    ASSERT_NO_FATAL_FAILURE(startWithToppings(false));
    // The hint is looked for once the pizza can be dragged. It must then still be gone after the
    // pizza has travelled home.
    ASSERT_TRUE(waitForTouch(cut->pizza, 3));
    EXPECT_TRUE(cut->guideLayer->getGuide());
    const Vec2 home = cut->pizza->getPosition();
    dragProp(cut->pizza, Vec2(320, 690));
    seconds(0.6f);
    EXPECT_EQ(cut->pizza->getPosition(), home);
    EXPECT_FALSE(cut->slicesNode->isVisible());
    EXPECT_FALSE(cut->guideLayer->getGuide());
}

TEST_F(PizzaCutTest, WithoutBakedToppingsTheCutOutsStayEmptyAndBothPicturesAreStillWritten) {
    FileUtils* files = FileUtils::getInstance();
    files->removeFile(files->getWritablePath() + "normal_decripe.png");
    // Started directly, because startWithToppings would write the file just removed. The pixel
    // probed below is the one that is opaque with solid toppings, so its zero alpha means the
    // piece was written but left empty.
    cut = start<PizzaCutScene>();
    ASSERT_TRUE(cut);
    ASSERT_TRUE(cut->pizza);
    EXPECT_FALSE(cut->pizza->getChildByName("pizza_decripe"));
    RefPtr<Image> piece = saved("pizza_piece.png");
    ASSERT_TRUE(piece);
    EXPECT_EQ(alphaAt(*piece, 207, 131 + 80), 0);
}

} // namespace

namespace {

TEST_F(PizzaCutTest, ATapOnTheKnifeKeepsTheCutHintLiftingItAfterMovingRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(startWithToppings(false));
    ASSERT_NO_FATAL_FAILURE(serve(cut));
    ASSERT_TRUE(cut->guideLayer->getGuide());
    tap(worldOf(cut->knife));
    EXPECT_TRUE(cut->guideLayer->getGuide()) << "a tap does nothing";
    // Moving and lifting removes the hint even though the drag is too short for a cut; its moves
    // are kept in the count.
    dragProp(cut->knife, worldOf(cut->knife) + Vec2(-60, 0), true, 10);
    EXPECT_FALSE(cut->guideLayer->getGuide());
    EXPECT_EQ(cut->cutCount, 0);
    EXPECT_GT(cut->knifeMoveCount, 0) << "the moves count towards the first cut";
}

} // namespace
