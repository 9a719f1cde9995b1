/*
 * Draws colour layers, gradients and a nine-slice panel into an 80 × 60 render texture and reads
 * single pixels back. Pixels are chosen just inside and just outside each expected edge, so a
 * shift or a wrong size shows up. Coordinates start at the lower left, and alpha 0 means that
 * nothing was drawn there. A target that is used again is cleared first, or the earlier drawing
 * would spoil the checks for empty pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/LayerColor.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::near;
using render_test::Pixel;
using render_test::pixelAt;

namespace {

// The view measures 80 × 60, which is the size a colour layer takes when none is given.
class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { render_test::installView(80, 60); }
};

} // namespace

TEST_F(LayerTest, ColourLayerFillsItsSizeFromItsLowerLeftCorner) {
    RefPtr<LayerColor> whole = LayerColor::create(Color4B(10, 20, 30, 255));
    EXPECT_EQ(whole->getContentSize(), Size(80, 60)); // the window by default
    RefPtr<LayerColor> empty = LayerColor::create();
    EXPECT_EQ(empty->getOpacity(), 0);

    RefPtr<RenderTexture> t = RenderTexture::create(80, 60);
    RefPtr<LayerColor> box = LayerColor::create(Color4B(0, 255, 0, 255), 20, 10);
    box->setAnchorPoint({0.5f, 0.5f}); // still placed by its corner
    box->setPosition(30, 40);
    t->visit(box);
    // The box covers x 30 to 49 and y 40 to 49. These four checks take its first and last corner
    // pixel and one pixel beyond it to the left and to the right.
    EXPECT_EQ(pixelAt(*t, 30, 40), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*t, 49, 49), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*t, 29, 40).a, 0);
    EXPECT_EQ(pixelAt(*t, 50, 45).a, 0);
    // Content size settable; turning about the anchor (its centre here) keeps the centre.
    box->setContentSize({10, 10});
    // The centre is (30 + 5, 40 + 5) = (35, 45). Half the diagonal of a 10 × 10 square is about
    // 7.07, so after the turn the top corner reaches about y 52 and covers (35, 51), while the old
    // corner pixel (30, 40) falls outside.
    box->setRotation(45);
    t->beginWithClear(0, 0, 0, 0);
    t->visit(box);
    t->end();
    EXPECT_EQ(pixelAt(*t, 35, 45), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*t, 35, 51), (Pixel{0, 255, 0, 255})); // a corner now points up
    EXPECT_EQ(pixelAt(*t, 30, 40).a, 0);

    // A dimming layer (black, alpha 160) over white, and over nothing.
    t->clear(1, 1, 1, 1);
    RefPtr<LayerColor> dim = LayerColor::create(Color4B(0, 0, 0, 160));
    t->visit(dim);
    // White shows through by (255 - 160) / 255, which gives 95 in each channel; the result stays
    // opaque because the background was.
    EXPECT_TRUE(near(pixelAt(*t, 5, 5), {95, 95, 95, 255}, 1));
    t->clear(0, 0, 0, 0);
    t->visit(dim);
    // Over a transparent background the layer's own alpha has to survive, so that the texture can
    // dim whatever it is drawn over later.
    EXPECT_TRUE(near(pixelAt(*t, 5, 5), {0, 0, 0, 160}, 0));
    // Fading the node fades the layer.
    dim->setOpacity(0);
    t->clear(1, 1, 1, 1);
    t->visit(dim);
    EXPECT_EQ(pixelAt(*t, 5, 5), (Pixel{255, 255, 255, 255}));
}

TEST_F(LayerTest, GradientPutsItsPureColoursWhereTheVectorSays) {
    const Color4B green{156, 255, 28, 255}, red{255, 0, 0, 255};
    const Pixel G{156, 255, 28, 255}, R{255, 0, 0, 255};
    struct Case {
        // Points from the first colour to the second, with y upwards: (1, 0) puts red on the right
        // and (0, 1) puts it at the top.
        Vec2 vector;
        bool compressed;
        // A corner left as {} has alpha 0 and is not checked, since on a diagonal those two
        // corners hold a mixture.
        Pixel bottomLeft, bottomRight, topLeft, topRight;
        int tolerance;
    } cases[] = {
        {{1, 0}, true, G, R, G, R, 8},      {{-1, 0}, true, R, G, R, G, 8},   {{0, 1}, true, G, G, R, R, 8},
        {{1, 0.8f}, true, G, {}, {}, R, 8}, {{1, 1}, false, G, {}, {}, R, 8},
    };
    RefPtr<RenderTexture> t = RenderTexture::create(80, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vector.x << "," << c.vector.y);
        RefPtr<LayerGradient> g = LayerGradient::create(green, red, c.vector);
        g->setCompressedInterpolation(c.compressed);
        g->setContentSize({80, 60});
        t->beginWithClear(0, 0, 0, 0);
        t->visit(g);
        t->end();
        EXPECT_TRUE(near(pixelAt(*t, 0, 0), c.bottomLeft, c.tolerance)) << pixelAt(*t, 0, 0);
        EXPECT_TRUE(near(pixelAt(*t, 79, 59), c.topRight, c.tolerance)) << pixelAt(*t, 79, 59);
        if (c.bottomRight.a) {
            EXPECT_TRUE(near(pixelAt(*t, 79, 0), c.bottomRight, c.tolerance));
        }
        if (c.topLeft.a) {
            EXPECT_TRUE(near(pixelAt(*t, 0, 59), c.topLeft, c.tolerance));
        }
    }
    // Without compression a straight vector does not reach the pure colours at the sides.
    RefPtr<LayerGradient> g = LayerGradient::create(green, red, {1, 0});
    g->setCompressedInterpolation(false);
    t->beginWithClear(0, 0, 0, 0);
    t->visit(g);
    t->end();
    // Pure green here has a red channel of 156, and the table above accepts up to 164. A value
    // over 165 therefore shows that red is already mixed in at the left edge.
    EXPECT_GT(pixelAt(*t, 0, 30).r, 165);
    // Placed by its corner with anchor (1, 1), as the oven gauge is.
    RefPtr<LayerGradient> gauge = LayerGradient::create(green, red, {1, 0});
    gauge->setContentSize({20, 10});
    gauge->setAnchorPoint({1, 1});
    // The corner goes to (40, 30), so the gauge covers x 40 to 59 and y 30 to 39. If the anchor
    // counted, it would lie to the left of and below that point, and both checks would fail.
    gauge->setPosition(40, 30);
    t->beginWithClear(0, 0, 0, 0);
    t->visit(gauge);
    t->end();
    EXPECT_EQ(pixelAt(*t, 41, 31).a, 255);
    EXPECT_EQ(pixelAt(*t, 39, 31).a, 0);
    render_test::savePicture(*t, "gradient_gauge");
}

TEST_F(LayerTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 30 × 30: red 10-pixel border, green centre.
    std::vector<uint8_t> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
            uint8_t* p = &px[(y * 30 + x) * 4];
            p[0] = centre ? 0 : 255, p[1] = centre ? 255 : 0, p[2] = 0, p[3] = 255;
        }
    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithTexture(Texture2D::createWithImage(Image::createFromRGBA(px.data(), 30, 30)));
    ASSERT_TRUE(panel);
    panel->setCapInsets(10, 10, 10, 10);
    // The corners keep their 10 pixels and the centre grows from 10 × 10 to 50 × 30. Centred on
    // (40, 30), the panel spans 5 to 75 by 5 to 55, with its green part at 15 to 65 by 15 to 45.
    panel->setPreferredSize({70, 50});
    EXPECT_EQ(panel->getContentSize(), Size(70, 50));
    panel->setPosition(40, 30);
    // Set before drawing: linear filtering would blend red and green where the slices meet, and
    // the exact comparisons near those seams could fail.
    panel->getTexture()->setFilter(TextureFilter::Nearest);
    RefPtr<RenderTexture> t = RenderTexture::create(80, 60);
    t->visit(panel);
    const Pixel R{255, 0, 0, 255}, G{0, 255, 0, 255};
    EXPECT_EQ(pixelAt(*t, 6, 6), R); // corner, 10 wide as in the picture
    EXPECT_EQ(pixelAt(*t, 14, 6), R);
    EXPECT_EQ(pixelAt(*t, 16, 16), G); // the stretched centre begins 10 in
    EXPECT_EQ(pixelAt(*t, 63, 43), G);
    EXPECT_EQ(pixelAt(*t, 66, 46), R);
    EXPECT_EQ(pixelAt(*t, 40, 7), R); // stretched bottom edge
    EXPECT_EQ(pixelAt(*t, 40, 30), G);
    EXPECT_EQ(pixelAt(*t, 4, 30).a, 0);
    render_test::savePicture(*t, "nine_slice");
}
