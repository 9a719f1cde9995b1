/*
 * Checks hue, saturation and brightness shifts on small images whose pixels are listed in the
 * tests. One helper builds a one-row image from pixels and another reads a pixel back, so a case
 * is a plain comparison of colours before and after. The same shifts are also asked for as a
 * single colour, taken either from white or from the first fully opaque pixel of a picture file.
 * Failures show as an empty result or a zero colour together with a log message.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "framework/ImageColorSpace.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Holds ints rather than bytes so that -1 can stand for a missing result.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

// Lets a failed comparison or a trace print the four channels as numbers.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// The pixels form one row, as wide as the list is long. Channels have to lie within 0 to 255,
// since the cast to a byte would wrap other values.
RefPtr<Image> imageOf(const std::vector<Pixel>& pixels) {
    std::vector<uint8_t> bytes;
    for (const Pixel& p : pixels)
        for (int c : {p.r, p.g, p.b, p.a})
            bytes.push_back(static_cast<uint8_t>(c));
    return Image::createFromRGBA(bytes.data(), static_cast<int>(pixels.size()), 1);
}

// Pixel i starts at byte 4 * i, so pixel 1 is bytes 4 to 7. The index is not checked against the
// image.
Pixel pixelAt(const Image& image, int i) {
    const uint8_t* p = image.getData() + 4 * i;
    return {p[0], p[1], p[2], p[3]};
}

Pixel adjusted(Pixel in, int hue, int saturation, int brightness) {
    ImageColorSpace space;
    // The one-pixel source is a temporary that lives until the end of this statement, long enough
    // for the call.
    RefPtr<Image> out = space.imageWithHSB(imageOf({in}).get(), hue, saturation, brightness);
    EXPECT_TRUE(out);
    // No real pixel has negative channels, so a missing image also fails the caller's comparison,
    // without reading through a null pointer.
    return out ? pixelAt(*out, 0) : Pixel{-1, -1, -1, -1};
}

Pixel fromColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

TEST(ImageColorSpaceTest, KnownPixels) {
    struct Case {
        const char* what;
        Pixel in;
        // Hue is a shift in degrees; saturation and brightness are shifts in percent, from -100 to
        // 100 in these cases.
        int hue, saturation, brightness;
        Pixel out;
    };
    // For {150, 100, 50} the lightness L is (150 + 50) / 2 = 100 and the saturation 100 / 200 =
    // 0.5. Adding 50 makes it full, which about doubles the distances from L and gives {199, 100,
    // 1}. Brightness moves a channel towards the pixel's alpha, not towards 255: 128 at alpha 255
    // goes half the way to 191, and at alpha 128 full brightness ends at 128.
    const Case cases[] = {
        {"hue 120 turns red green", {255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
        {"hue 240 turns red blue", {255, 0, 0, 255}, 240, 0, 0, {0, 0, 255, 255}},
        {"alpha 99 is never changed", {255, 0, 0, 99}, 120, 50, 50, {255, 0, 0, 99}},
        {"alpha 100 is changed", {255, 0, 0, 100}, 120, 0, 0, {0, 255, 0, 100}},
        {"pure black keeps its colour", {0, 0, 0, 255}, 90, 80, 50, {0, 0, 0, 255}},
        {"grey ignores hue and saturation", {128, 128, 128, 255}, 90, 80, 0, {128, 128, 128, 255}},
        {"a positive brightness still lightens grey", {128, 128, 128, 255}, 90, 80, 50, {191, 191, 191, 255}},
        {"brightness 100 at alpha 128 gives 128", {10, 200, 60, 128}, 0, 0, 100, {128, 128, 128, 128}},
        {"brightness -50 darkens", {200, 100, 0, 255}, 0, 0, -50, {101, 51, 0, 255}},
        {"saturation -100 pulls every channel to L", {200, 100, 0, 255}, 0, -100, 0, {100, 100, 100, 255}},
        {"saturation +50 spreads the channels from L", {150, 100, 50, 255}, 0, 50, 0, {199, 100, 1, 255}},
        {"a fully saturated pixel stays under +50", {200, 100, 0, 255}, 0, 50, 0, {200, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(adjusted(c.in, c.hue, c.saturation, c.brightness), c.out);
    }
}

// Shifts beyond one turn used to index past the six hue sectors; they now equal the shift
// taken modulo 360.
TEST(ImageColorSpaceTest, HueShiftsWrapWholeTurns) {
    const Pixel pixels[] = {{255, 0, 0, 255}, {200, 120, 40, 255}, {30, 90, 240, 200}, {250, 250, 10, 255}};
    const int shifts[] = {30, 120, 200, 300, -60, -200};
    for (const Pixel& p : pixels) {
        for (int shift : shifts) {
            // Compares a shift with the same shift some whole turns away in both directions: 30
            // with -3 turns is -1050 and has to give the same pixel as 30.
            for (int turns : {-3, -2, -1, 1, 2, 5}) {
                SCOPED_TRACE(testing::Message() << p << " shifted " << shift << " + " << turns << " turns");
                EXPECT_EQ(adjusted(p, shift + 360 * turns, 0, 0), adjusted(p, shift, 0, 0));
            }
        }
    }
    EXPECT_EQ(adjusted({255, 0, 0, 255}, 1080, 0, 0), (Pixel{255, 0, 0, 255}));
    // -480 plus two turns is 240, which turns red into blue as in the table above.
    EXPECT_EQ(adjusted({255, 0, 0, 255}, -480, 0, 0), (Pixel{0, 0, 255, 255}));
}

TEST(ImageColorSpaceTest, ImagesAreCopiedAndEmptyOnesRefused) {
    ImageColorSpace space;
    RefPtr<Image> source = imageOf({{255, 0, 0, 255}, {0, 0, 0, 0}});
    // With no shift at all the source itself comes back, not a copy, so a caller must not treat
    // the result as its own image to change.
    EXPECT_EQ(space.imageWithHSB(source.get(), 0, 0, 0).get(), source.get());

    RefPtr<Image> out = space.imageWithHSB(source.get(), 120, 0, 0);
    ASSERT_TRUE(out);
    EXPECT_NE(out.get(), source.get());
    EXPECT_EQ(out->getWidth(), 2);
    EXPECT_EQ(out->getHeight(), 1);
    EXPECT_EQ(pixelAt(*out, 0), (Pixel{0, 255, 0, 255}));
    // Alpha 0 is below the limit of 100, so this pixel is carried over as it is.
    EXPECT_EQ(pixelAt(*out, 1), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*source, 0), (Pixel{255, 0, 0, 255})) << "the source is never modified";

    LogCapture log;
    EXPECT_FALSE(space.imageWithHSB(nullptr, 120, 0, 0));
    EXPECT_TRUE(log.contains("Create PixelData error!"));
}

// Without a picture the shifts are applied to white. White has no hue or saturation to change, so
// only the brightness shows: -50 takes 255 down to 128.
TEST(ImageColorSpaceTest, ColourOfWhite) {
    ImageColorSpace space;
    EXPECT_EQ(fromColor(space.getRGBA(0, 50, 0)), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(fromColor(space.getRGBA(120, 0, 0)), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(fromColor(space.getRGBA(0, 0, -50)), (Pixel{128, 128, 128, 255}));
}

TEST(ImageColorSpaceTest, ColourOfThePicturesFirstOpaquePixel) {
    testing_support::TempDir dir;
    auto save = [&](const std::string& name, const std::vector<Pixel>& pixels) {
        std::string path = dir.file(name);
        EXPECT_TRUE(imageOf(pixels)->saveToFile(path));
        return path;
    };
    // The first two pixels have alpha 0 and 200 and are passed over; red is the first with 255 and
    // wins over the blue after it.
    std::string mixed = save("mixed.png", {{0, 0, 0, 0}, {10, 20, 30, 200}, {255, 0, 0, 255}, {0, 0, 255, 255}});
    // Alpha 254 is not enough to count as fully opaque, so this picture has no pixel to offer.
    std::string clear = save("clear.png", {{255, 0, 0, 254}, {0, 255, 0, 0}});

    ImageColorSpace space;
    EXPECT_EQ(fromColor(space.getRGBA(mixed, 0, 0, 0)), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(fromColor(space.getRGBA(mixed, 120, 0, 0)), (Pixel{0, 255, 0, 255}));

    LogCapture log;
    EXPECT_EQ(fromColor(space.getRGBA(clear, 120, 0, 0)), (Pixel{0, 0, 0, 0})) << "no fully opaque pixel";
    EXPECT_TRUE(log.contains("no fully opaque pixel"));
    // A file that cannot be loaded gives the same zero colour as one without an opaque pixel; the
    // log message tells the two apart.
    EXPECT_EQ(fromColor(space.getRGBA(dir.file("missing.png"), 120, 0, 0)), (Pixel{0, 0, 0, 0}));
    EXPECT_TRUE(log.contains("Create PixelData error!"));
}

} // namespace
