/*
 * Draws sprites into a 100 × 100 off-screen target and compares single pixels with values worked
 * out by hand. The fixture makes a four-coloured picture and a target for each test, and drawAlone
 * clears the target, draws one node and returns the bytes, so one drawing cannot affect the next.
 * The tests go from placement to draw order, colour, batching and the part of a texture that is
 * shown. The batching test opens the target itself, because it has to reset and read the
 * renderer's counters in between.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;
using namespace render_test::palette;

namespace {

class SpriteDrawTest : public ::testing::Test {
protected:
    // The view comes first because the texture and the target need a GL context. A failed ASSERT
    // here keeps the test body from running, so the bodies use both members unchecked.
    void SetUp() override {
        render_test::installView(200, 200);
        // 20 × 10, upright: red top-left, green top-right, blue bottom-left, white bottom-right.
        picture = Texture2D::createWithImage(render_test::quadrantImage(20, 10, kRed, kGreen, kBlue, kWhite));
        ASSERT_TRUE(picture);
        target = RenderTexture::create(100, 100);
        ASSERT_TRUE(target);
    }
    // The returned bytes are premultiplied RGBA, bottom row first, 100 pixels to a row; callers
    // pass that 100 to pixelAt as the row width.
    std::vector<uint8_t> drawAlone(Node* node) {
        target->beginWithClear(0, 0, 0, 0);
        target->visit(node);
        target->end();
        return target->readPixels();
    }
    RefPtr<Texture2D> picture;
    RefPtr<RenderTexture> target;
};

struct Probe {
    int x, y;
    Pixel expected;
};

// One way of placing the 20 × 10 picture. Coloured probes fix its orientation, and CLEAR probes
// just outside the edges fix its extent.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    bool flipX, flipY;
    std::vector<Probe> probes;
};

} // namespace

TEST_F(SpriteDrawTest, KnownSpritesLandOnKnownPixels) {
    // Centred on (50, 50) the picture covers x 40 to 60 and y 45 to 55, so column 40 is inside and
    // column 60 outside. Turned 90° clockwise it covers x 45 to 55 and y 40 to 60, with red moved
    // to the top right. A negative x scale and a flip on x give the same pixels here because the
    // anchor is in the middle.
    const PlacementCase cases[] = {
        {"centred",
         {50, 50},
         {0.5f, 0.5f},
         1,
         1,
         0,
         false,
         false,
         {{45, 52, R},
          {55, 52, G},
          {45, 47, B},
          {55, 47, W},
          {40, 45, B},
          {39, 50, CLEAR},
          {60, 50, CLEAR},
          {50, 55, CLEAR},
          {50, 44, CLEAR}}},
        {"anchor at the corner",
         {10, 10},
         {0, 0},
         1,
         1,
         0,
         false,
         false,
         {{12, 18, R}, {28, 18, G}, {12, 11, B}, {29, 10, W}, {9, 10, CLEAR}, {10, 20, CLEAR}}},
        {"anchor top-right",
         {50, 50},
         {1, 1},
         1,
         1,
         0,
         false,
         false,
         {{31, 48, R}, {49, 49, G}, {31, 41, B}, {49, 40, W}, {50, 45, CLEAR}}},
        {"scaled twice",
         {50, 50},
         {0.5f, 0.5f},
         2,
         2,
         0,
         false,
         false,
         {{31, 59, R}, {68, 58, G}, {32, 41, B}, {69, 40, W}, {29, 50, CLEAR}, {70, 50, CLEAR}, {50, 60, CLEAR}}},
        {"scaled on x only",
         {50, 50},
         {0.5f, 0.5f},
         3,
         1,
         0,
         false,
         false,
         {{21, 53, R}, {78, 53, G}, {21, 46, B}, {78, 46, W}, {19, 50, CLEAR}, {50, 56, CLEAR}}},
        {"turned 90 clockwise",
         {50, 50},
         {0.5f, 0.5f},
         1,
         1,
         90,
         false,
         false,
         {{53, 58, R}, {53, 42, G}, {47, 58, B}, {47, 42, W}, {44, 50, CLEAR}, {50, 61, CLEAR}}},
        {"turned 180",
         {50, 50},
         {0.5f, 0.5f},
         1,
         1,
         180,
         false,
         false,
         {{55, 47, R}, {45, 47, G}, {55, 52, B}, {45, 52, W}}},
        {"mirrored by a negative scale",
         {50, 50},
         {0.5f, 0.5f},
         -1,
         1,
         0,
         false,
         false,
         {{55, 52, R}, {45, 52, G}, {55, 47, B}, {45, 47, W}}},
        {"flipped x",
         {50, 50},
         {0.5f, 0.5f},
         1,
         1,
         0,
         true,
         false,
         {{55, 52, R}, {45, 52, G}, {55, 47, B}, {45, 47, W}}},
        {"flipped y",
         {50, 50},
         {0.5f, 0.5f},
         1,
         1,
         0,
         false,
         true,
         {{45, 47, R}, {55, 47, G}, {45, 52, B}, {55, 52, W}}},
        {"flipped y keeps the anchor",
         {10, 10},
         {0, 0},
         1,
         1,
         0,
         false,
         true,
         {{12, 11, R}, {28, 18, W}, {9, 15, CLEAR}, {15, 21, CLEAR}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(c.position);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        // A flip turns the picture within its rectangle, not about the anchor. Anchored at the
        // corner (10, 10), the flipped sprite still covers y 10 to 20, where a negative scale
        // would put it below y 10.
        sprite->setFlippedY(c.flipY);
        std::vector<uint8_t> pixels = drawAlone(sprite);
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixelAt(pixels, 100, p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

TEST_F(SpriteDrawTest, ChildrenWithNegativeZDrawBeforeTheirParent) {
    RefPtr<Sprite> parent = Sprite::createWithTexture(render_test::solidTexture(20, 20, kRed));
    // The parent covers 40 to 60 on both axes, so its content origin is (40, 40) and a child at
    // (20, 10) is centred on (60, 50).
    parent->setPosition(50, 50);
    RefPtr<Sprite> below = Sprite::createWithTexture(render_test::solidTexture(20, 20, kGreen));
    RefPtr<Sprite> above = Sprite::createWithTexture(render_test::solidTexture(20, 20, kBlue));
    RefPtr<Sprite> laterEqual = Sprite::createWithTexture(render_test::solidTexture(20, 20, kWhite));
    // Child positions are in the parent's content space (origin at its lower-left corner).
    below->setPosition(20, 10);     // overlaps the parent's right half
    above->setPosition(0, 10);      // overlaps the parent's left half
    laterEqual->setPosition(0, 20); // overlaps `above` at the parent's top-left
    // The z 1 child goes in before the z -1 one, so the result has to come from the z values.
    // Between the two children at z 1, the order of adding decides.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(laterEqual, 1);
    // In the target, above covers y 40 to 60 and laterEqual y 50 to 70, both over x 30 to 50. So
    // (45, 45) has the parent and above, while (45, 58) has laterEqual as well.
    std::vector<uint8_t> px = drawAlone(parent);
    EXPECT_EQ(pixelAt(px, 100, 55, 50), R); // parent over the z -1 child
    EXPECT_EQ(pixelAt(px, 100, 65, 50), G); // the z -1 child outside the parent
    EXPECT_EQ(pixelAt(px, 100, 45, 45), B); // the z 1 child over the parent
    EXPECT_EQ(pixelAt(px, 100, 45, 58), W); // equal z: the later one on top
    render_test::savePicture(*target, "sprite_z_order");
}

TEST_F(SpriteDrawTest, ColourAndOpacityAreMultipliedIntoTheTexels) {
    // Expected values are premultiplied: opacity 128 takes red from 255 to 128 and green from 128
    // to 128 × 128 / 255, about 64. At opacity 0 the colour goes to 0 along with alpha.
    struct Case {
        Color3B color;
        uint8_t opacity;
        Pixel expected;
    } cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, {255, 0, 0, 255}},
        {{255, 128, 0}, 128, {128, 64, 0, 128}},
        {{255, 255, 255}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> sprite = Sprite::createWithTexture(render_test::solidTexture(10, 10, kWhite));
        sprite->setPosition(50, 50);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        // The failure text draws the sprite again and gets the same pixel, because drawAlone
        // clears first.
        EXPECT_TRUE(render_test::near(pixelAt(drawAlone(sprite), 100, 50, 50), c.expected, 1))
            << pixelAt(drawAlone(sprite), 100, 50, 50) << " vs " << c.expected;
    }
    // Cascading opacity from a parent.
    RefPtr<Node> parent = Node::create();
    // With cascading on, the parent's 128 multiplies the child's 255, so a white texel ends up as
    // 128 in all four channels.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    RefPtr<Sprite> child = Sprite::createWithTexture(render_test::solidTexture(10, 10, kWhite));
    child->setPosition(50, 50);
    parent->addChild(child);
    EXPECT_TRUE(render_test::near(pixelAt(drawAlone(parent), 100, 50, 50), {128, 128, 128, 128}, 1));
}

TEST_F(SpriteDrawTest, SpritesBatchWhileTextureProgramAndBlendAgree) {
    RefPtr<Texture2D> other = render_test::solidTexture(4, 4, kBlue);
    // A batch ends where the next sprite differs in texture or blend. Alternating textures break
    // it at each of the 10 sprites, two runs of five need 2 calls, and one additive sprite at
    // index 4 splits the row into 0 to 3, 4, and 5 to 9, which makes 3.
    struct Case {
        const char* name;
        std::function<void(Sprite&, int)> setup;
        size_t drawCalls;
    } cases[] = {
        {"one texture", [](Sprite&, int) {}, 1},
        {"alternating textures",
         [&](Sprite& s, int i) {
             if (i % 2) s.setTexture(other.get());
         },
         10},
        {"two textures in runs",
         [&](Sprite& s, int i) {
             if (i >= 5) s.setTexture(other.get());
         },
         2},
        {"one blend differs",
         [](Sprite& s, int i) {
             if (i == 4) s.setBlendFunc(BlendFunc::ADDITIVE);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root = Node::create();
        for (int i = 0; i < 10; ++i) {
            RefPtr<Sprite> s = Sprite::createWithTexture(picture);
            s->setPosition(10.f + i * 8.f, 50.f);
            c.setup(*s, i);
            root->addChild(s);
        }
        Renderer& renderer = Renderer::current();
        target->begin();
        // The reset comes after begin and the counters are read before end, so the numbers belong
        // to the drawing of root.
        renderer.resetStatistics();
        target->visit(root);
        // Quads wait in a queue until something forces them out. Without this flush the last batch
        // would be missing from the counters.
        renderer.flush();
        EXPECT_EQ(renderer.getDrawCallCount(), c.drawCalls);
        // Each sprite is one quad, however the quads are grouped into calls.
        EXPECT_EQ(renderer.getQuadCount(), 10u);
        target->end();
    }
}

TEST_F(SpriteDrawTest, TexturesRectsAndFramesDecideWhatIsShown) {
    testing_support::TempDir dir;
    std::string big = dir.file("big.png"), small = dir.file("small.png");
    ASSERT_TRUE(render_test::solidImage(30, 12, kGreen)->saveToFile(big));
    ASSERT_TRUE(render_test::solidImage(6, 4, kBlue)->saveToFile(small));

    RefPtr<Sprite> sprite = Sprite::create(big);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // By path: the picture's rectangle and size.
    ASSERT_TRUE(sprite->setTexture(small));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 6, 4));
    // A missing picture leaves the sprite as it was.
    EXPECT_FALSE(sprite->setTexture(dir.file("missing.png")));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    // By texture: the rectangle stays.
    sprite->setTexture(TextureCache::getInstance()->addImage(big).get());
    // The texture is now the 30 × 12 one, yet the sprite shows a 6 × 4 part of it. Code that wants
    // the whole picture has to set the rectangle too.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 6, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));

    // A sub-rectangle: the red top-left quadrant only.
    RefPtr<Sprite> part = Sprite::createWithTexture(picture, Rect(0, 0, 10, 5));
    // The rectangle is counted from the picture's top-left corner. Drawn about (50, 50), the part
    // covers x 45 to 55 and y 47.5 to 52.5, and the probes below keep away from the half-covered
    // rows.
    EXPECT_EQ(part->getContentSize(), Size(10, 5));
    part->setPosition(50, 50);
    std::vector<uint8_t> px = drawAlone(part);
    EXPECT_EQ(pixelAt(px, 100, 46, 48), R);
    EXPECT_EQ(pixelAt(px, 100, 54, 51), R);
    // Just past the right edge; drawing the whole picture would put green here.
    EXPECT_EQ(pixelAt(px, 100, 56, 50), CLEAR);

    // An empty sprite draws nothing and has no size.
    RefPtr<Sprite> empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_FALSE(empty->getTexture());
    EXPECT_EQ(pixelAt(drawAlone(empty), 100, 50, 50), CLEAR);
    // Given a texture later, it shows the whole of it.
    empty->setTexture(picture.get());
    // An empty sprite had no rectangle worth keeping, so unlike the swap of textures above, this
    // one takes the full 20 × 10.
    EXPECT_EQ(empty->getContentSize(), Size(20, 10));
}
