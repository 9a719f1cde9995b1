/*
 * Paints on a ScribbleNode and reads its canvas back, to check which pixels a stamp, a stroke or a
 * whole picture changes and what they become. The brush's alpha decides where paint lands and the
 * target picture decides its colour, and both must be loaded for a stamp to show. The fixture
 * writes a disc brush and a target that differs in each quarter; canvas16 puts a 16 × 16 canvas in
 * the scene, and targetAt and inDisc predict its pixels. Stamps and strokes are on the canvas at
 * once, while a whole picture needs one more frame.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"
#include "tests/game/toolkit/ToolkitFixture.h"
#include "v2.0/ScribbleNode.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {

bool near(const Px& x, const Px& y, int tolerance = 2) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance &&
           std::abs(x.a - y.a) <= tolerance;
}

const Px kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class ScribbleNodeTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        // 8 × 8 brush: an opaque disc of radius 3.5 about its centre, transparent corners.
        brush = writePicture("brush.png", 8, 8, [](int x, int y) {
            // Half a pixel is added to measure from pixel centres. The outermost rows and columns
            // lie outside the disc, since 3.5² + 0.5² = 12.5 exceeds 12.25, and so do the corners
            // of the 6 × 6 block within, at 2.5² + 2.5². That leaves 32 opaque pixels.
            float dx = x + 0.5f - 4.f, dy = y + 0.5f - 4.f;
            return dx * dx + dy * dy <= 3.5f * 3.5f ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        // 16 × 16 target, upright: red top-left, green top-right, blue bottom-left, clear bottom-right.
        target = writePicture("target.png", 16, 16, [](int x, int y) {
            if (y < 8) return x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
            return x < 8 ? Color4B{0, 0, 255, 255} : Color4B{0, 0, 0, 0};
        });
    }
    // A 16 × 16 canvas centred on world (100, 100), brush and target loaded.
    RefPtr<ScribbleNode> canvas16(bool withTarget = true) {
        // The canvas's lower-left corner is at world (92, 92), so canvas = world - 92 on both
        // axes: world 100 is canvas 8.
        RefPtr<ScribbleNode> node = ScribbleNode::create({16, 16});
        node->setPosition(100, 100);
        scene->addChild(node);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(node->useBrush(brush, 0, 1.f));
        if (withTarget) {
            EXPECT_TRUE(node->useTarget(target));
        }
        return node;
    }
    // The target's colour under canvas pixel (x, y up), the target centred on the canvas.
    static Px targetAt(int x, int y) {
        // Canvas rows count upwards and picture rows downwards, so picture rows 0 to 7 are canvas
        // rows 15 to 8.
        bool top = y >= 8, left = x < 8;
        if (top) return left ? kRed : kGreen;
        return left ? kBlue : kClear;
    }
    static bool inDisc(int x, int y, Vec2 centre) {
        float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
        return dx * dx + dy * dy <= 3.5f * 3.5f;
    }

    std::string brush, target;
};

// Under the disc the canvas takes the target's pixels (clear where the target is clear); where
// the brush is transparent the canvas keeps what it had.
TEST_F(ScribbleNodeTest, OneStampRevealsTheTargetUnderTheBrush) {
    RefPtr<ScribbleNode> node = canvas16();
    // Half-transparent blue tells two kinds of result apart: pixels under the disc in the target's
    // clear quarter must turn to zero, while pixels outside the disc must stay blue.
    node->getCanvas()->clear(0.f, 0.f, 0.5f, 0.5f);
    const Px before{0, 0, 128, 128};
    node->paint(Vec2{100, 100}); // canvas pixel (8, 8): the stamp covers 4..11
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    int disc = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            Px p = pixel(rows, 16, x, y);
            bool under = x >= 4 && x < 12 && y >= 4 && y < 12 && inDisc(x - 4, y - 4, {4, 4});
            disc += under;
            EXPECT_TRUE(near(p, under ? targetAt(x, y) : before)) << p;
        }
    EXPECT_GT(disc, 30);

    // Type 0 replaces: a second stamp at the same place changes nothing.
    node->paint(Vec2{100, 100});
    EXPECT_EQ(node->getCanvas()->readPixels(), rows);
}

TEST_F(ScribbleNodeTest, StrokePointsBySpacing) {
    // The expected points fit this rule: the length is cut to whole units, and a point falls at
    // each multiple of the spacing below that number. 8.5 becomes 8, so the points are 0, 2, 4 and
    // 6; 9 adds 8. A length under 1 gives none, and a spacing of 0 counts as 1.
    struct Case {
        float length;
        int spacing;
        std::vector<float> at; // distances from the start
    } cases[] = {
        {0.f, 2, {}},
        {0.5f, 2, {}},
        {1.f, 2, {0}},
        {1.9f, 2, {0}},
        {3.f, 2, {0, 2}},
        {8.5f, 2, {0, 2, 4, 6}},
        {9.f, 2, {0, 2, 4, 6, 8}},
        {5.f, 0, {0, 1, 2, 3, 4}},
    };
    ScribbleUtil* util = ScribbleUtil::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " by " << c.spacing);
        const Vec2 a{10, 20}, b{10 + c.length, 20};
        std::vector<Vec2> points = util->interpolate(a, b, c.spacing);
        ASSERT_EQ(points.size(), c.at.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(points[i].distance(a), c.at[i], 1e-4f);
    }
    // Strokes that meet: the shared point comes with the second one only.
    std::vector<Vec2> first = util->interpolate({0, 0}, {10, 0}, 2), second = util->interpolate({10, 0}, {20, 0}, 2);
    EXPECT_EQ(first.back(), Vec2(8, 0));
    EXPECT_EQ(second.front(), Vec2(10, 0));
}

TEST_F(ScribbleNodeTest, SpacingIsAQuarterBrushWidthAndAtLeastOne) {
    // The quarter is taken from the scaled width and cut to a whole number: 8 × 2 / 4 = 4, while 3
    // / 4 gives 0 and is raised to 1.
    struct Case {
        int width;
        float scale;
        int spacing;
    } cases[] = {{8, 1.f, 2}, {48, 1.f, 12}, {8, 2.f, 4}, {3, 1.f, 1}, {2, 1.f, 1}, {1, 1.f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " × " << c.scale);
        RefPtr<ScribbleNode> node = ScribbleNode::create({16, 16});
        std::string narrow = writePicture("b" + std::to_string(c.width) + ".png", c.width, c.width, [](int, int) {
            return Color4B{255, 255, 255, 255};
        });
        ASSERT_TRUE(node->useBrush(narrow, 0, c.scale));
        EXPECT_EQ(node->getScribble()->getBrush()->getContentSize().width, c.width * c.scale);
        EXPECT_EQ(node->getScribble()->getSpacing(), c.spacing);
    }
    // A 2-unit brush strokes 10 units in 10 stamps, one a unit, and ends.
    RefPtr<ScribbleNode> node = canvas16(false);
    // An all-blue target is needed here, because the usual one is clear in its lower right, where
    // part of this stroke runs.
    ASSERT_TRUE(node->useTarget(writePicture("blue.png", 16, 16, [](int, int) { return Color4B{0, 0, 255, 255}; })));
    ASSERT_TRUE(node->useBrush(writePicture("tiny.png", 2, 2), 0, 1));
    node->paint(Vec2{93, 95}, Vec2{103, 95}); // canvas x 1 to 11: stamps at 1 … 10
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    // A 2-unit brush stamped at x covers columns x - 1 and x, so stamps at 1 to 10 light columns 0
    // to 10; the stroke's end at 11 gets no stamp.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(pixel(rows, 16, x, 3).b > 0, x <= 10) << x;
}

// The scaled brush is drawn upright: its opaque top half paints above the stamp point.
TEST_F(ScribbleNodeTest, ScaledBrushKeepsItsPictureUpright) {
    RefPtr<ScribbleNode> node = canvas16();
    std::string half = writePicture("half.png", 4, 4, [](int, int y) {
        return y < 2 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    });
    ASSERT_TRUE(node->useBrush(half, 0, 2.f));
    EXPECT_EQ(node->getScribble()->getBrush()->getContentSize(), Size(8, 8));
    // The 8 × 8 stamp covers canvas rows 4 to 11, of which 8 to 11 come from the opaque half. Row
    // 10 checks that half and row 5 the transparent one; a flipped brush would swap them.
    node->paint(Vec2{100, 100});
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    EXPECT_TRUE(near(pixel(rows, 16, 6, 10), targetAt(6, 10))); // above: painted (red)
    EXPECT_EQ(pixel(rows, 16, 6, 5), kClear);                   // below: untouched
}

TEST_F(ScribbleNodeTest, BrushTypesBlendAKnownPixel) {
    // The target: green at half alpha, premultiplied (0, 128, 0, 128) in the texture.
    std::string halfGreen = writePicture("hg.png", 16, 16, [](int, int) { return Color4B{0, 255, 0, 128}; });
    // Take S = (0, 128, 0, 128) for the target, D = (102, 0, 0, 204) for the canvas and k = 1 -
    // 128/255, about 0.5. Type 0 gives S, or S + kD when anti-aliased, which is also type 1. Type
    // 2 multiplies S by its own alpha once more, so green is 64 and alpha 64 + 102 = 166. Type 3
    // gives kD, taking paint away, and type 4 leaves nothing.
    struct Case {
        int type;
        bool antiAliased;
        Px expected;
    } cases[] = {
        {0, false, {0, 128, 0, 128}}, {0, true, {51, 128, 0, 230}}, {1, false, {51, 128, 0, 230}},
        {2, false, {51, 64, 0, 166}}, {3, false, {51, 0, 0, 102}},  {4, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.antiAliased ? " anti-aliased" : ""));
        RefPtr<ScribbleNode> node = ScribbleNode::create({16, 16});
        node->setPosition(100, 100);
        scene->addChild(node);
        node->setAntiAliasingBrush(c.antiAliased);
        ASSERT_TRUE(node->useBrush(brush, c.type, 1.f));
        ASSERT_TRUE(node->useTarget(halfGreen));
        // The components are stored as given, without multiplying by alpha: 0.4 × 255 = 102 and
        // 0.8 × 255 = 204.
        node->getCanvas()->clear(0.4f, 0.f, 0.f, 0.8f); // stored as (102, 0, 0, 204)
        node->paint(Vec2{100, 100});
        Px p = pixel(node->getCanvas()->readPixels(), 16, 8, 8);
        EXPECT_TRUE(near(p, c.expected, 3)) << p;
        node->removeFromParent();
    }
}

TEST_F(ScribbleNodeTest, OffCanvasPointsAreSkipped) {
    RefPtr<ScribbleNode> node = canvas16();
    node->paint(Vec2{100 + 8.5f, 100}); // canvas x 16.5: off
    node->paint(Vec2{100, 100 - 9});    // canvas y -1: off
    EXPECT_EQ(node->getCanvas()->getPercentageTransparent(), 100.f);
    // A stroke from inside to far outside stamps only its points on the canvas.
    node->paint(Vec2{95, 96}, Vec2{300, 96});
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    EXPECT_TRUE(near(pixel(rows, 16, 3, 4), kBlue));
    EXPECT_LT(node->getCanvas()->getPercentageTransparent(), 100.f);
}

// Each canvas has a program, and uniform values, of its own.
TEST_F(ScribbleNodeTest, TwoCanvasesKeepTheirOwnTargets) {
    std::string red = writePicture("r.png", 16, 16, [](int, int) { return Color4B{255, 0, 0, 255}; });
    std::string green = writePicture("g.png", 16, 16, [](int, int) { return Color4B{0, 255, 0, 255}; });
    RefPtr<ScribbleNode> a = canvas16(false), b = canvas16(false);
    ASSERT_TRUE(a->useTarget(red));
    ASSERT_TRUE(b->useTarget(green));
    EXPECT_NE(a->getScribble()->getProgram(), b->getScribble()->getProgram());
    // The canvases take turns, so a program or uniform shared between them would show up as one
    // canvas painting the other's colour.
    for (float x : {96.f, 100.f, 104.f}) {
        a->paint(Vec2{x, 100});
        b->paint(Vec2{x, 100});
    }
    EXPECT_TRUE(near(pixel(a->getCanvas()->readPixels(), 16, 8, 8), kRed));
    EXPECT_TRUE(near(pixel(b->getCanvas()->readPixels(), 16, 8, 8), kGreen));
}

TEST_F(ScribbleNodeTest, SameTextureTargetChangesNothing) {
    RefPtr<ScribbleNode> node = canvas16();
    Sprite* current = node->getScribble()->getTarget();
    // The same path gives the same texture in a new sprite. useTarget returns true but keeps the
    // present sprite and ignores the new position: centred on (0, 0) the target would not reach
    // row 10, and the pixel checked below would not turn red.
    RefPtr<Sprite> twin = Sprite::create(target);
    ASSERT_TRUE(node->useTarget(twin, {0, 0}));
    EXPECT_EQ(node->getScribble()->getTarget(), current);
    node->paint(Vec2{100, 100});
    EXPECT_TRUE(near(pixel(node->getCanvas()->readPixels(), 16, 6, 10), kRed));
}

TEST_F(ScribbleNodeTest, TargetPositionIsItsCentreInCanvasPixels) {
    std::string red = writePicture("r8.png", 8, 8, [](int, int) { return Color4B{255, 0, 0, 255}; });
    RefPtr<ScribbleNode> node = canvas16(false);
    ASSERT_TRUE(node->useTarget(red, {4, 4})); // covers canvas 0..7 both ways
    node->getCanvas()->clear(0, 0, 1, 1);
    // World (96, 96) is canvas (4, 4), so the 8-wide stamp lies right on the 8-wide target.
    node->paint(Vec2{96, 96});
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    EXPECT_TRUE(near(pixel(rows, 16, 4, 4), kRed));
    EXPECT_TRUE(near(pixel(rows, 16, 2, 6), kRed));
    EXPECT_TRUE(near(pixel(rows, 16, 12, 12), kBlue)); // not stamped
}

// A whole picture lands with the next frame and fills the canvas.
TEST_F(ScribbleNodeTest, PaintPictureLandsWithTheNextFrame) {
    RefPtr<ScribbleNode> node = canvas16();
    node->paint(target);
    EXPECT_EQ(node->getCanvas()->getPercentageTransparent(), 100.f);
    frames(1);
    // A quarter of the target is clear, so 64 of the 256 pixels stay transparent.
    EXPECT_FLOAT_EQ(node->getCanvas()->getPercentageTransparent(), 25.f);
    std::vector<uint8_t> rows = node->getCanvas()->readPixels();
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3)
            EXPECT_TRUE(near(pixel(rows, 16, x, y), targetAt(x, y))) << x << "," << y;
    EXPECT_FLOAT_EQ(node->getCanvas()->getAlphaWithLocation({15, 15}), 255.f);
    EXPECT_FLOAT_EQ(node->getCanvas()->getAlphaWithLocation({15, 0}), 0.f);
    // Columns 16 and -1 are off the canvas and read as alpha 0.
    EXPECT_FLOAT_EQ(node->getCanvas()->getAlphaWithLocation({16, 0}), 0.f);
    EXPECT_FLOAT_EQ(node->getCanvas()->getAlphaWithLocation({-1, 0}), 0.f);

    node->resetCanvas();
    EXPECT_EQ(node->getCanvas()->getPercentageTransparent(), 100.f);
    EXPECT_EQ(node->getCanvas()->getSprite()->getOpacity(), 255);
}

TEST_F(ScribbleNodeTest, PaintingNeedsATargetAndABrush) {
    RefPtr<ScribbleNode> noTarget = canvas16(false);
    noTarget->paint(Vec2{100, 100});
    noTarget->paint(Vec2{92, 100}, Vec2{108, 100});
    EXPECT_EQ(noTarget->getCanvas()->getPercentageTransparent(), 100.f);

    RefPtr<ScribbleNode> noBrush = ScribbleNode::create({16, 16});
    noBrush->setPosition(100, 100);
    scene->addChild(noBrush);
    ASSERT_TRUE(noBrush->useTarget(target));
    noBrush->paint(Vec2{100, 100});
    EXPECT_EQ(noBrush->getCanvas()->getPercentageTransparent(), 100.f);

    // A brush that fails to load leaves the old one working.
    RefPtr<ScribbleNode> node = canvas16();
    LogCapture log;
    EXPECT_FALSE(node->useBrush("none/brush.png", 0, 1.f));
    EXPECT_FALSE(node->useBrush("none/brush.png", 0, 2.f));
    EXPECT_FALSE(node->useBrush("", 0, 1.f));
    EXPECT_TRUE(log.contains("Assert failed: brush is null"));
    EXPECT_TRUE(log.contains("Warning: Dot use this function frequently"));
    EXPECT_EQ(node->getScribble()->getBrush()->getContentSize(), Size(8, 8));
    node->paint(Vec2{100, 100});
    EXPECT_LT(node->getCanvas()->getPercentageTransparent(), 100.f);

    EXPECT_FALSE(node->useTarget("none/target.png"));
    // A canvas less than one unit wide gives no node at all.
    EXPECT_EQ(ScribbleNode::create({0.5f, 10}), nullptr);
}

TEST_F(ScribbleNodeTest, TheProgramGoesWithTheCanvas) {
    std::string name;
    {
        // The node is not added to the scene, which would keep it alive past this block; leaving
        // the block must take its program out of the cache.
        RefPtr<ScribbleNode> node = ScribbleNode::create({16, 16});
        name = node->getScribble()->getProgramName();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(name.rfind("kScribbleShaderName", 0), 0u);
        EXPECT_TRUE(GLProgramCache::getInstance()->getProgram(name));
    }
    EXPECT_FALSE(GLProgramCache::getInstance()->getProgram(name));
}

TEST_F(ScribbleNodeTest, FilteringSwitches) {
    RefPtr<ScribbleNode> node = canvas16();
    EXPECT_EQ(node->getCanvas()->getTexture()->getFilter(), TextureFilter::Nearest);
    node->antiAliasing();
    EXPECT_EQ(node->getCanvas()->getTexture()->getFilter(), TextureFilter::Linear);
    node->disAntiAliasing();
    EXPECT_EQ(node->getCanvas()->getTexture()->getFilter(), TextureFilter::Nearest);
}

// The pizza's oil: brushing strokes over the canvas until 96 % of the target's own coverage is
// reached, measured on the canvas's pixels, then the whole picture completes the layer.
TEST_F(ScribbleNodeTest, BrushingTheOilUntilCovered) {
    const std::string oil = "content/make/pizza/1/oil1.png";
    // The reference is the target drawn alone on a canvas of the same size. Its coverage `ref`, in
    // whole percent, is what brushing can reach at best, so progress is measured against it and
    // not against 100.
    RefPtr<MyRenderTexture> reference = MyRenderTexture::create(440, 440);
    RefPtr<Sprite> alone = Sprite::create(oil);
    ASSERT_TRUE(alone);
    alone->setAnchorPoint({0, 0});
    reference->begin();
    reference->visit(alone);
    reference->end();
    const int ref = static_cast<int>(100.f - reference->getPercentageTransparent());
    // Rejects a nearly empty picture, and keeps the division by `ref` below away from zero.
    ASSERT_GT(ref, 10);

    RefPtr<ScribbleNode> node = ScribbleNode::create({440, 440});
    node->setPosition(320, 480);
    scene->addChild(node);
    ASSERT_TRUE(node->useBrush("content/make/brush.png", 0, 1.f));
    ASSERT_TRUE(node->useTarget(oil));
    int strokes = 0, cov = 0;
    bool done = false;
    // Rows of short strokes across the canvas, as a finger would rub.
    for (float y = 260; y <= 700 && !done; y += 16)
        for (float x = 100; x < 540 && !done; x += 20) {
            node->paint(Vec2{x, y}, Vec2{x + 20, y + 3});
            // Coverage is measured after every 20th stroke. Both figures are whole percents, so
            // with ref = 50 the brushing would end at cov = 48.
            if (++strokes % 20 == 0) {
                cov = static_cast<int>(100.f - node->getCanvas()->getPercentageTransparent());
                done = cov * 100.f / ref >= 96.f;
            }
        }
    ASSERT_TRUE(done) << cov << " of " << ref;
    screenshot("scribble_oil_brushed");
    // Painted pixels are the target's pixels.
    std::vector<uint8_t> canvas = node->getCanvas()->readPixels(), picture = reference->readPixels();
    size_t same = 0, painted = 0;
    for (size_t i = 0; i < canvas.size(); i += 4) {
        // Skips unbrushed pixels as well as those where the target is clear. For the rest, red and
        // alpha are compared at the same index, which works because both canvases are 440 × 440.
        if (canvas[i + 3] == 0) continue;
        ++painted;
        same += std::abs(canvas[i] - picture[i]) <= 2 && std::abs(canvas[i + 3] - picture[i + 3]) <= 2;
    }
    EXPECT_GT(painted, 0u);
    EXPECT_EQ(same, painted);

    // The picture fills in what the strokes missed, so coverage must now equal the reference and
    // not just come near it.
    node->paint(oil);
    frames(1);
    EXPECT_EQ(static_cast<int>(100.f - node->getCanvas()->getPercentageTransparent()), ref);
    screenshot("scribble_oil_complete");
}

TEST_F(ScribbleNodeTest, Screenshot) {
    RefPtr<ScribbleNode> node = ScribbleNode::create({440, 440});
    node->setPosition(320, 480);
    scene->addChild(node);
    ASSERT_TRUE(node->useBrush("content/make/brush.png", 0, 1.f));
    ASSERT_TRUE(node->useTarget("content/make/pizza/1/sauce1.png"));
    // Five slanted strokes, 70 apart, are then crossed by a vertical one; the result is only
    // captured as a picture, with no pixel checks.
    for (int i = 0; i < 5; ++i) {
        float y = 330 + i * 70.f;
        node->paint(Vec2{120, y}, Vec2{520, y + 40});
    }
    node->paint(Vec2{320, 280}, Vec2{320, 700});
    screenshot("scribble_sauce_strokes");
}

} // namespace
