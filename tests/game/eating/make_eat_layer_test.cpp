// The bitable picture layer: where bites land, what they take, and when the eaten share is measured.
#include <gtest/gtest.h>

#include "decoration/MakeEatLayer.h"
#include "engine/render/TextureCache.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

// The bite shape is a scalloped disc of radius 38 to 42 in its 90 × 90 picture; the inner
// picture's bite, at 0.8, reaches 30 to 34.
constexpr int kSurelyBitten = 35;
// Beyond 45, half the width of the shape's picture, so a pixel this far along one axis is out of
// the bite's reach. The 35 above lies between the inner bite's 34 and the main bite's 38, so one
// distance can show both the hole and the rim.
constexpr int kBeyondTheShape = 50;
const Color4B kFood(230, 150, 40, 255);

class MakeEatLayerTest : public EatingFixture {
protected:
    // A layer of a w × h picture of that colour at `position` in the scene.
    MakeEatLayer* layerOf(int w, int h, Color4B colour, Vec2 position = {}) {
        // The scene holds the layer once it is added, so the raw pointer returned is good until
        // the layer is removed.
        RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
        layer->setRenderTexture(filledTarget(w, h, colour));
        layer->setPosition(position);
        scene->addChild(layer);
        return layer.get();
    }
};

// Between fifth bites the percentage keeps its last value: after 9 bites it is still that of bite
// 5, and after 4 it is 0 even for a picture that was transparent from the start.
TEST_F(MakeEatLayerTest, TheEatenShareIsMeasuredOnEveryFifthBiteOnly) {
    struct Case {
        int bites;
        Color4B picture;
        bool measured;
        int expected; // -1: what the picture reads back
    } cases[] = {
        {1, kFood, false, 0},
        {4, kFood, false, 0},
        {5, kFood, true, -1},
        {9, kFood, true, -1},
        {10, kFood, true, -1},
        {4, Color4B(0, 0, 0, 0), false, 0},
        {5, Color4B(0, 0, 0, 0), true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bites << " bites, alpha " << int(c.picture.a));
        MakeEatLayer* layer = layerOf(300, 300, c.picture);
        float lastMeasured = 0;
        for (int i = 0; i < c.bites; ++i) {
            // The bites walk along the middle row at x = 30, 60, 90 and so on, each taking new
            // food. The true share after bite 9 is therefore above that of bite 5, and a
            // measurement at the wrong bite would show.
            layer->doEat(Vec2(30.f + 30.f * static_cast<float>(i), 150));
            // Reads the share straight from the picture at the same bites at which the layer
            // should measure it.
            if ((i + 1) % 5 == 0) lastMeasured = layer->getRenderTexture()->getPercentageTransparent();
        }
        EXPECT_EQ(layer->getEatCount(), c.bites);
        if (!c.measured) {
            EXPECT_EQ(layer->getPercent(), 0) << "however much is gone";
        } else if (c.expected >= 0) {
            EXPECT_EQ(layer->getPercent(), c.expected);
        } else {
            EXPECT_EQ(layer->getPercent(), static_cast<int>(lastMeasured)) << "truncated, as of the last fifth bite";
            EXPECT_GT(layer->getPercent(), 0);
        }
        layer->removeFromParent();
    }
}

TEST_F(MakeEatLayerTest, ABiteErasesTheShapeAtTheTouchedPointWhereverTheLayerIs) {
    // Moved and scaled inside a moved parent: the bite still lands under the finger.
    RefPtr<Node> parent = Node::create();
    parent->setPosition(30, 40);
    scene->addChild(parent);
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    layer->setRenderTexture(filledTarget(200, 200, kFood));
    layer->setPosition(100, 50);
    layer->setScale(2);
    parent->addChild(layer);
    const Vec2 touched(300, 300);
    // Takes off the parent's position, then the layer's, then halves for the scale of 2, which
    // gives the pixel (85, 105). The parent has no scale, so the order is simple.
    const int x = (300 - 30 - 100) / 2, y = (300 - 40 - 50) / 2; // the picture's pixel under the finger
    layer->doEat(touched);
    RenderTexture* picture = layer->getRenderTexture();
    EXPECT_EQ(alphaAt(picture, x, y), 0);
    // In the picture the bite keeps its radius of at least 38 whatever the layer's scale. Were it
    // shrunk to match the screen it would reach about 21, and the pixel 35 away would still be
    // opaque.
    EXPECT_EQ(alphaAt(picture, x + kSurelyBitten, y), 0) << "the shape is drawn at its own size in the picture";
    EXPECT_EQ(alphaAt(picture, x - kSurelyBitten, y), 0);
    EXPECT_EQ(alphaAt(picture, x + kBeyondTheShape, y), 255);
    EXPECT_EQ(alphaAt(picture, x, y + kBeyondTheShape), 255);
}

TEST_F(MakeEatLayerTest, TheInnerPictureIsBittenSmallerSoARimShowsRoundTheHole) {
    MakeEatLayer* layer = layerOf(200, 200, kFood);
    layer->setRenderTextureInner(filledTarget(200, 200, Color4B(180, 180, 180, 255)));
    // The inner picture lies behind the main one, so it shows only where the main one has been
    // bitten away.
    EXPECT_EQ(layer->getRenderTextureInner()->getLocalZOrder(), -1);
    layer->doEat(Vec2(100, 100));
    EXPECT_EQ(alphaAt(layer->getRenderTexture(), 100, 100), 0);
    EXPECT_EQ(alphaAt(layer->getRenderTextureInner(), 100, 100), 0);
    EXPECT_EQ(alphaAt(layer->getRenderTexture(), 100 + kSurelyBitten, 100), 0);
    // The same pixel, 35 from the centre, is gone from the main picture but left in the inner one,
    // whose bite ends at 34. That ring is what is seen round the hole.
    EXPECT_EQ(alphaAt(layer->getRenderTextureInner(), 100 + kSurelyBitten, 100), 255) << "the rim";
    EXPECT_EQ(layer->getEatCount(), 1) << "only the main picture counts";
}

TEST_F(MakeEatLayerTest, AnotherShapeTextureBitesAtTheDefaultShapesSize) {
    // Left half opaque: only the left half of the bite takes food.
    const std::string half = writePicture(
        "half.png", 90, 90, [](int x, int) { return x < 45 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0); });
    MakeEatLayer* layer = layerOf(200, 200, kFood);
    layer->setShapeTexture(TextureCache::getInstance()->addImage(half));
    layer->doEat(Vec2(100, 100));
    // The shape spans 55 to 145 about the touched point, so x = 80 falls on its column 25, which
    // is opaque and erases, and x = 120 on column 65, which is transparent and leaves the food.
    EXPECT_EQ(alphaAt(layer->getRenderTexture(), 80, 100), 0);
    EXPECT_EQ(alphaAt(layer->getRenderTexture(), 120, 100), 255);

    // A smaller picture is stretched over the default shape's 90 × 90, not bitten at its own 30 × 30.
    const std::string small = writePicture("small.png", 30, 30, Color4B(255, 255, 255, 255));
    MakeEatLayer* other = layerOf(200, 200, kFood);
    other->setShapeTexture(TextureCache::getInstance()->addImage(small));
    other->doEat(Vec2(100, 100));
    // At its own size the small picture would reach only 15 from the centre and leave this pixel.
    // Stretched to 90 it reaches 45, so 35 is bitten and 50 is not.
    EXPECT_EQ(alphaAt(other->getRenderTexture(), 100 + kSurelyBitten, 100), 0);
    EXPECT_EQ(alphaAt(other->getRenderTexture(), 100 + kBeyondTheShape, 100), 255);
}

TEST_F(MakeEatLayerTest, WithoutAMainPictureNothingIsCounted) {
    RefPtr<MakeEatLayer> empty = MakeEatLayer::create();
    scene->addChild(empty);
    empty->doEat(Vec2(10, 10));
    EXPECT_EQ(empty->getEatCount(), 0);

    RefPtr<MakeEatLayer> innerOnly = MakeEatLayer::create();
    innerOnly->setRenderTextureInner(filledTarget(100, 100, kFood));
    scene->addChild(innerOnly);
    // Five bites, so a measurement would be due if bites on the inner picture were counted.
    for (int i = 0; i < 5; ++i)
        innerOnly->doEat(Vec2(50, 50));
    EXPECT_EQ(alphaAt(innerOnly->getRenderTextureInner(), 50, 50), 0) << "only the inner picture is bitten";
    EXPECT_EQ(innerOnly->getEatCount(), 0);
    EXPECT_EQ(innerOnly->getPercent(), 0);
}

TEST_F(MakeEatLayerTest, ANewPictureReplacesTheOldOneAtHalfItsSize) {
    MakeEatLayer* layer = layerOf(200, 100, kFood);
    // The reference keeps the old picture alive once the layer lets go of it, so its parent can
    // still be asked for.
    RefPtr<MyRenderTexture> old = layer->getRenderTexture();
    EXPECT_EQ(old->getPosition(), Vec2(100, 50));
    RefPtr<MyRenderTexture> next = filledTarget(60, 40, kFood);
    layer->setRenderTexture(next);
    EXPECT_FALSE(old->getParent()) << "the old picture no longer shows";
    EXPECT_EQ(next->getParent(), layer);
    // Half the size puts the picture's lower-left corner on the layer's origin, as the 200 × 100
    // picture at (100, 50) showed before. A new size therefore needs a new position.
    EXPECT_EQ(next->getPosition(), Vec2(30, 20));
}

} // namespace
