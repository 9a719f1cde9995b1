/*
 * Checks the blend functions by the pixels they leave in an off-screen target, and the measure of
 * how much of a target is transparent. A sprite is drawn over a known clear colour, and the result
 * is read back and compared with values worked out by hand. Sprite colours are written with
 * straight alpha but blended premultiplied, so red at alpha 128 enters the blend as {128, 0, 0,
 * 128}. Erasing lowers the target's alpha, which is what the percentage then measures.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;

namespace {

class BlendTest : public ::testing::Test {
protected:
    void SetUp() override { render_test::installView(64, 64); }
};

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4F destination; // the target's clear colour (premultiplied, as stored)
    Color4B source;      // the sprite's picture (straight alpha, premultiplied on upload)
    Pixel expected;
};

} // namespace

// For the half source over blue, red gives 128 and the blue left is 255 × (1 - 128/255) = 127.
// Erase keeps that same share of the target, so 200 becomes 200 × 127/255, about 100. Mask keeps
// the source's alpha share instead, 200 × 128/255, also about 100, but leaves alpha 128 where
// erase leaves 127. Additive sums the colours, 100 + 100 = 200, while alpha stops at 255.
TEST_F(BlendTest, EachBlendFunctionGivesItsExactPixel) {
    const Color4F opaqueBlue{0, 0, 1, 1};
    const Color4F opaqueMix{200 / 255.f, 100 / 255.f, 50 / 255.f, 1};
    const BlendCase cases[] = {
        {"normal, opaque source", BlendFunc::ALPHA_PREMULTIPLIED, opaqueBlue, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"normal, half source", BlendFunc::ALPHA_PREMULTIPLIED, opaqueBlue, {255, 0, 0, 128}, {128, 0, 127, 255}},
        {"normal over transparent", BlendFunc::ALPHA_PREMULTIPLIED, {0, 0, 0, 0}, {255, 0, 0, 128}, {128, 0, 0, 128}},
        {"additive", BlendFunc::ADDITIVE, {100 / 255.f, 0, 0, 1}, {100, 50, 0, 255}, {200, 50, 0, 255}},
        {"erase, opaque source", BlendFunc::ERASE, opaqueMix, {255, 255, 255, 255}, {0, 0, 0, 0}},
        {"erase, half source", BlendFunc::ERASE, opaqueMix, {255, 255, 255, 128}, {100, 50, 25, 127}},
        {"erase, transparent source", BlendFunc::ERASE, opaqueMix, {255, 255, 255, 0}, {200, 100, 50, 255}},
        {"mask, opaque source", BlendFunc::MASK, opaqueMix, {0, 0, 0, 255}, {200, 100, 50, 255}},
        {"mask, half source", BlendFunc::MASK, opaqueMix, {0, 0, 0, 128}, {100, 50, 25, 128}},
        {"mask, transparent source", BlendFunc::MASK, opaqueMix, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"overwrite keeps the source's alpha", BlendFunc::DISABLE, opaqueBlue, {255, 0, 0, 128}, {128, 0, 0, 128}},
        {"overwrite with transparency", BlendFunc::DISABLE, opaqueBlue, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"straight alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, opaqueBlue, {255, 255, 255, 255}, {255, 255, 255, 255}},
    };
    RefPtr<RenderTexture> target = RenderTexture::create(8, 8);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(render_test::solidTexture(4, 4, c.source));
        // The 4 × 4 sprite centred here covers 2..6, so (4, 4) is inside it and (0, 0) outside.
        sprite->setPosition(4, 4);
        sprite->setBlendFunc(c.blend);
        // The target is shared by the cases, so clearing it sets this case's destination and wipes
        // the previous result.
        target->beginWithClear(c.destination.r, c.destination.g, c.destination.b, c.destination.a);
        target->visit(sprite);
        target->end();
        Pixel got = pixelAt(*target, 4, 4);
        // One step of tolerance allows for rounding in the blend; the untouched corner below has
        // to match exactly.
        EXPECT_TRUE(render_test::near(got, c.expected, 1)) << got << " expected " << c.expected;
        // Outside the sprite the target is untouched.
        EXPECT_TRUE(render_test::near(pixelAt(*target, 0, 0),
                                      {int(c.destination.r * 255 + .5f), int(c.destination.g * 255 + .5f),
                                       int(c.destination.b * 255 + .5f), int(c.destination.a * 255 + .5f)},
                                      0));
    }
}

TEST_F(BlendTest, ABiteErasedFromAnOpaqueTargetIsMeasuredExactly) {
    RefPtr<RenderTexture> food = RenderTexture::create(100, 100);
    food->beginWithClear(0.8f, 0.5f, 0.2f, 1.f);
    food->end();
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 0.f);

    RefPtr<Sprite> bite = Sprite::createWithTexture(render_test::solidTexture(10, 10, {255, 255, 255, 255}));
    bite->setBlendFunc(BlendFunc::ERASE);
    // The percentages add up over the steps. A full bite is 100 of 10000 pixels, or 1%. The bite
    // centred on the corner covers 95..105 both ways, so 5 × 5 = 25 pixels land inside and add
    // 0.25%.
    struct Step {
        Vec2 at;
        float percent;
    } steps[] = {
        {{50, 50}, 1.f},     // one 10 × 10 bite of 100 × 100
        {{50, 50}, 1.f},     // the same place again
        {{20, 80}, 2.f},     // elsewhere
        {{100, 100}, 2.25f}, // a quarter of it falls off the corner
        {{-50, -50}, 2.25f}, // wholly outside: nothing changes
    };
    for (const Step& s : steps) {
        bite->setPosition(s.at);
        // begin() without a clear keeps the earlier bites, which the running total relies on.
        food->begin();
        food->visit(bite);
        food->end();
        EXPECT_FLOAT_EQ(food->getPercentageTransparent(), s.percent) << s.at.x << "," << s.at.y;
    }
    EXPECT_EQ(pixelAt(*food, 50, 50), (Pixel{0, 0, 0, 0}));
    // The bite at (50, 50) covers 45..55, so y 56 is just past its edge and still opaque.
    EXPECT_EQ(pixelAt(*food, 50, 56).a, 255);
    render_test::savePicture(*food, "bites");
}

TEST_F(BlendTest, PercentageTransparentCountsOnlyAlphaZero) {
    RefPtr<RenderTexture> t = RenderTexture::create(10, 10);
    EXPECT_FLOAT_EQ(t->getPercentageTransparent(), 100.f); // new targets are clear
    t->clear(0, 0, 0, 1.f / 255.f);                        // alpha 1 is not transparent
    EXPECT_FLOAT_EQ(t->getPercentageTransparent(), 0.f);
    // Half of it cleared with an overwrite.
    RefPtr<Sprite> half = Sprite::createWithTexture(render_test::solidTexture(5, 10, {0, 0, 0, 0}));
    half->setAnchorPoint({0, 0});
    // With normal blending a transparent sprite would change nothing; overwriting stores its zero
    // alpha in 5 × 10 = 50 of the 100 pixels.
    half->setBlendFunc(BlendFunc::DISABLE);
    // The clear above and this visit run outside begin() and end(), and must still reach the
    // target.
    t->visit(half);
    EXPECT_FLOAT_EQ(t->getPercentageTransparent(), 50.f);
}
