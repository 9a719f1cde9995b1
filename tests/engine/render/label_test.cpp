/*
 * Draws labels into a transparent 300 × 200 render texture and measures the ink, meaning the
 * pixels with some alpha. The fixture's drawn() clears the target, draws the label and returns the
 * ink's box, pixel count and strongest colour. The tests compare these with the label's box and
 * also ask the label for its size and line count. Rows count upwards from the bottom, so a larger
 * y is higher up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::pixelAt;

namespace {

const char* kFont = FontFace::kFallbackFont;

// The bounds are inclusive. They start inverted so that the first inked pixel replaces them all;
// if nothing was drawn, count stays 0 and the box means nothing.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    int r = 0, g = 0, b = 0; // of the strongest pixel
};

// The box around every pixel with some alpha.
Ink inkOf(RenderTexture& t) {
    Ink ink;
    std::vector<uint8_t> px = t.readPixels();
    int best = 0;
    for (int y = 0; y < t.getPixelsHigh(); ++y)
        for (int x = 0; x < t.getPixelsWide(); ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * t.getPixelsWide() + x) * 4];
            if (p[3] == 0) continue;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            ++ink.count;
            // The most opaque pixel stands for the text colour, because glyph edges are only
            // partly covered. Among equals the first one found is kept.
            if (p[3] > best) best = p[3], ink.r = p[0], ink.g = p[1], ink.b = p[2];
        }
    return ink;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(300, 200);
        target = RenderTexture::create(300, 200);
    }
    // Clearing first matters for tests that draw several times, since ink left from an earlier
    // label would widen the box.
    Ink drawn(Label* label) {
        target->beginWithClear(0, 0, 0, 0);
        target->visit(label);
        target->end();
        return inkOf(*target);
    }
    RefPtr<RenderTexture> target;
};

} // namespace

TEST_F(LabelTest, TextIsDrawnInItsColourInsideItsBox) {
    RefPtr<Label> label =
        Label::createWithTTF("Tasty burger", kFont, 30, Size(200, 100), TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    label->setTextColor(Color4B(250, 94, 123, 255));
    label->setPosition(150, 100); // the box spans 50..250 × 50..150
    Ink ink = drawn(label);
    // Must come before the bounds: with no ink minX is 1 << 30 and maxX is -1, and the four
    // comparisons below would pass on an empty picture.
    ASSERT_GT(ink.count, 100);
    EXPECT_GE(ink.minX, 50);
    // The box ends at 250, so the last pixel inside it is 249.
    EXPECT_LE(ink.maxX, 249);
    EXPECT_GE(ink.minY, 50);
    EXPECT_LE(ink.maxY, 149);
    // Centred both ways within a few pixels.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 150, 6);
    // The vertical tolerance is wider because the ink's height depends on the letters, here the
    // tall T and b and the descending y and g.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100, 8);
    EXPECT_EQ(ink.r, 250);
    EXPECT_EQ(ink.g, 94);
    EXPECT_EQ(ink.b, 123);
    render_test::savePicture(*target, "label_centred");
}

TEST_F(LabelTest, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // A false flag is checked as well: the ink must then stay away from that side.
        bool left, right, top, bottom; // ink hugs that side of the box
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = Label::createWithTTF("Hi", kFont, 30, Size(200, 100), c.h, c.v);
        label->setAnchorPoint({0, 0});
        label->setPosition(50, 50);
        Ink ink = drawn(label);
        ASSERT_GT(ink.count, 0);
        // The box covers 50 to 250 across and 50 to 150 up. Ink hugs a side when it comes within
        // 10 pixels of it, or 15 at the top.
        EXPECT_EQ(ink.minX < 60, c.left) << ink.minX;
        EXPECT_EQ(ink.maxX > 240, c.right) << ink.maxX;
        EXPECT_EQ(ink.maxY > 135, c.top) << ink.maxY;
        EXPECT_EQ(ink.minY < 60, c.bottom) << ink.minY;
    }
}

TEST_F(LabelTest, WrapsInItsBoxAndFollowsChanges) {
    // A height of 0 leaves the height to the text, while the width stays at 120.
    RefPtr<Label> label = Label::createWithTTF("one two three four five six", kFont, 24, Size(120, 0));
    ASSERT_TRUE(label);
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 120);
    float tall = label->getContentSize().height;
    label->setAnchorPoint({0, 0});
    Ink ink = drawn(label);
    EXPECT_LE(ink.maxX, 119);

    // The box changed after creation: wider, fewer lines.
    label->setDimensions(600, 0);
    EXPECT_EQ(label->getLineCount(), 1u);
    EXPECT_LT(label->getContentSize().height, tall);
    // A word wider than the box is split rather than lost.
    label->setString("abcdefghijklmnopqrstuvwxyz");
    // Without splitting, the alphabet would stay on one line and run past the 60-pixel box; both
    // checks below would notice.
    label->setDimensions(60, 0);
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_LE(drawn(label).maxX, 59);

    // Without a box the size is the text's, and follows setString.
    RefPtr<Label> free = Label::createWithTTF("a", kFont, 30);
    float narrow = free->getContentSize().width;
    free->setString("a much longer line");
    // One letter against a line of 18 characters, so a factor of five leaves ample room for
    // differing glyph widths.
    EXPECT_GT(free->getContentSize().width, narrow * 5);
    free->setString("two\nlines");
    EXPECT_EQ(free->getLineCount(), 2u);
}

TEST_F(LabelTest, MissingFontFallsBackWithALogLine) {
    LogCapture log;
    // The log line appears on the first request for a missing font only, so another test that asks
    // for this same name earlier could use it up.
    RefPtr<Label> label = Label::createWithTTF("Fallback", "fonts/NoSuchFont.ttf", 30);
    ASSERT_TRUE(label);
    EXPECT_TRUE(log.contains("fallback"));
    EXPECT_TRUE(label->getFontFace()->isFallback());
    label->setPosition(150, 100);
    EXPECT_GT(drawn(label).count, 50);
    // Asking again gives the fallback without another line.
    log.clear();
    EXPECT_TRUE(Label::createWithTTF("x", "fonts/NoSuchFont.ttf", 30));
    EXPECT_FALSE(log.contains("fallback"));
}
