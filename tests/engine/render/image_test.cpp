/*
 * Checks decoding and saving of pictures end to end. Helpers build PNG and JPEG files in memory
 * from raw samples, Image decodes them, and tables of cases compare pixels, the alpha flag and the
 * log text with what is expected. Two tests lower a limit of the whole process, address space in
 * one and file size in the other, and put it back before they check the outcome. The saving test
 * pairs each way of writing a picture with each way of failing, then saves again with the obstacle
 * gone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

using namespace engine;
using namespace testing_support;
using render_test::Pixel;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Read by the out-of-memory test, which works by lowering the address-space limit and skips itself
// when this is true.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Linux reports ru_maxrss in KiB. It is a high-water mark that never falls, so the difference of
// two readings shows how far the peak rose between them, even if the memory was freed again.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Expects four bytes a pixel with rows packed end to end, and does not check x or y, so callers
// must stay inside the picture.
Pixel pixelOf(const Image& image, int x, int y) {
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> repeated(std::vector<uint8_t> sample, int times) {
    std::vector<uint8_t> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), sample.begin(), sample.end());
    return out;
}

// A PNG as stored: rows of packed samples.
std::vector<uint8_t> png(int width, int height, int colour, int bitDepth, std::vector<uint8_t> rows,
                         std::vector<uint8_t> palette = {}, int transparentGrey = -1, bool interlaced = false) {
    // Hands the arguments to pngFile through a spec. A transparentGrey of -1, the default, means
    // that no shade is transparent.
    PngSpec spec;
    spec.width = width, spec.height = height, spec.colour = colour, spec.bitDepth = bitDepth;
    spec.rows = std::move(rows);
    spec.palette = std::move(palette);
    spec.transparentGrey = transparentGrey;
    spec.interlaced = interlaced;
    return pngFile(spec);
}

// Quality defaults to 100 to keep the compression loss small, which lets the colour checks work
// with tolerances of a few steps.
std::vector<uint8_t> jpeg(int width, int height, JpegColour colour, std::vector<uint8_t> samples,
                          bool progressive = false, int quality = 100) {
    JpegSpec spec;
    spec.width = width, spec.height = height, spec.colour = colour;
    spec.samples = std::move(samples);
    spec.progressive = progressive;
    spec.quality = quality;
    return jpegFile(spec);
}

// A solid JPEG of 16 × 16 pixels of one sample.
std::vector<uint8_t> solidJpeg(JpegColour colour, std::vector<uint8_t> sample, bool progressive = false) {
    // One sample has as many bytes as the colour has channels, so an Rgb sample of 3 bytes becomes
    // 16 × 16 × 3 = 768 bytes.
    return jpeg(16, 16, colour, repeated(std::move(sample), 16 * 16), progressive);
}

// A picture that does not compress: saved, it takes about 16 KB.
std::vector<uint8_t> noise(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // A linear congruential generator with a fixed seed gives the same picture on each run.
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on.
    uint32_t state = 12345;
    for (size_t i = 0; i < px.size(); ++i) {
        state = state * 1103515245u + 12345u;
        // Every fourth byte is alpha and stays opaque. The other bytes come from bits 16 to 23 of
        // the state, because the lowest bits of such a generator repeat after very few steps and
        // would compress.
        px[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>(state >> 16);
    }
    return px;
}

} // namespace

// Each case decodes one stored format to four 8-bit channels. Packed samples are read from the
// high bit down: the 2-bit palette byte 0b00011000 gives indices 0, 1, 2, hence the three palette
// entries in order. Samples of 16 bits keep their high byte, so 0x12 0x34 becomes 0x12. Inverted
// CMYK multiplies each colour by black: 255 × 128 / 255 = 128 for red and green, 0 for blue.
TEST(ImageDecoding, EveryColourTypeAndDepthGivesStraightRgba) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<Pixel> expected; // the first row, left to right
        // A grey picture with one transparent shade counts as having alpha, although it stores no
        // alpha channel.
        bool hasAlpha;
        // Zero for PNG, which is lossless. JPEG needs a few steps for rounding in the transform
        // and the colour conversion.
        int tolerance;
    } cases[] = {
        {"grey 8-bit",
         png(4, 1, kPngGrey, 8, {0, 60, 200, 255}),
         {{0, 0, 0, 255}, {60, 60, 60, 255}, {200, 200, 200, 255}, {255, 255, 255, 255}},
         false,
         0},
        {"grey 1-bit",
         png(4, 1, kPngGrey, 1, {0b10100000}),
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}},
         false,
         0},
        {"grey 16-bit",
         png(2, 1, kPngGrey, 16, {0x12, 0x34, 0xA0, 0x00}),
         {{0x12, 0x12, 0x12, 255}, {0xA0, 0xA0, 0xA0, 255}},
         false,
         0},
        {"grey with alpha",
         png(2, 1, kPngGreyAlpha, 8, {50, 128, 200, 0}),
         {{50, 50, 50, 128}, {200, 200, 200, 0}},
         true,
         0},
        {"grey with a transparent shade",
         png(3, 1, kPngGrey, 8, {10, 60, 90}, {}, 60),
         {{10, 10, 10, 255}, {60, 60, 60, 0}, {90, 90, 90, 255}},
         true,
         0},
        {"interlaced grey",
         png(3, 3, kPngGrey, 8, {5, 6, 7, 0, 0, 0, 0, 0, 0}, {}, -1, true),
         {{5, 5, 5, 255}, {6, 6, 6, 255}, {7, 7, 7, 255}},
         false,
         0},
        {"colour", png(2, 1, kPngRgb, 8, {255, 0, 0, 0, 128, 255}), {{255, 0, 0, 255}, {0, 128, 255, 255}}, false, 0},
        {"colour with alpha", png(1, 1, kPngRgba, 8, {10, 20, 30, 40}), {{10, 20, 30, 40}}, true, 0},
        {"colour 16-bit with alpha",
         png(1, 1, kPngRgba, 16, {0xFF, 0, 0x80, 1, 0x40, 2, 0x20, 3}),
         {{0xFF, 0x80, 0x40, 0x20}},
         true,
         0},
        {"palette 2-bit",
         png(3, 1, kPngPalette, 2, {0b00011000}, {1, 2, 3, 40, 50, 60, 7, 8, 9}),
         {{1, 2, 3, 255}, {40, 50, 60, 255}, {7, 8, 9, 255}},
         false,
         0},
        {"JPEG grey", solidJpeg(JpegColour::Grey, {90}), {{90, 90, 90, 255}}, false, 2},
        {"JPEG colour", solidJpeg(JpegColour::Rgb, {200, 40, 10}), {{200, 40, 10, 255}}, false, 4},
        {"JPEG progressive", solidJpeg(JpegColour::Rgb, {200, 40, 10}, true), {{200, 40, 10, 255}}, false, 4},
        // Adobe's inverted CMYK: 255 is no ink. No cyan, no magenta, full yellow, half black.
        {"JPEG inverted CMYK", solidJpeg(JpegColour::Cmyk, {255, 255, 0, 128}), {{128, 128, 0, 255}}, false, 3},
        {"JPEG YCCK", solidJpeg(JpegColour::Ycck, {255, 255, 0, 128}), {{128, 128, 0, 255}}, false, 4},
        {"JPEG progressive CMYK",
         solidJpeg(JpegColour::Cmyk, {0, 255, 255, 255}, true),
         {{0, 255, 255, 255}},
         false,
         3},
        {"JPEG with stray bytes before a marker",
         withStrayBytesBeforeFrame(solidJpeg(JpegColour::Rgb, {20, 200, 90}), 3),
         {{20, 200, 90, 255}},
         false,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        RefPtr<Image> image = Image::createFromMemory(c.file.data(), c.file.size(), c.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->hasAlpha(), c.hasAlpha);
        // pixelOf does not check its range, so a picture narrower than the expected row has to
        // stop the test here.
        ASSERT_GE(image->getWidth(), static_cast<int>(c.expected.size()));
        for (size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_TRUE(render_test::near(pixelOf(*image, static_cast<int>(x), 0), c.expected[x], c.tolerance))
                << "x " << x << ": " << pixelOf(*image, static_cast<int>(x), 0) << " vs " << c.expected[x];
        // Every pixel of a solid JPEG is the same colour.
        const bool isJpeg = c.file[0] == 0xFF;
        // The test for JPEG must come first: the PNG cases are at most 4 pixels wide, and pixel
        // (15, 15) would lie outside their data.
        EXPECT_TRUE(!isJpeg || render_test::near(pixelOf(*image, 15, 15), c.expected[0], c.tolerance));
    }
    // Stray bytes are worth a warning, not a refusal; a file cut short still is refused.
    LogCapture log;
    std::vector<uint8_t> stray = withStrayBytesBeforeFrame(solidJpeg(JpegColour::Rgb, {1, 2, 3}), 3);
    EXPECT_TRUE(Image::createFromMemory(stray.data(), stray.size(), "stray"));
    EXPECT_TRUE(log.contains("damaged JPEG decoded anyway"));
    // Noise makes the coded data far larger than the headers, so losing the last third cuts into
    // the picture data and leaves the headers whole.
    std::vector<uint8_t> cut = jpeg(64, 64, JpegColour::Rgb, noise(64, 64));
    cut.resize(cut.size() * 2 / 3);
    EXPECT_FALSE(Image::createFromMemory(cut.data(), cut.size(), "cut"));
    EXPECT_TRUE(log.contains("truncated JPEG"));
}

// The files in the table are tiny but declare huge pictures; 16384 × 16384 pixels at 4 bytes would
// take 1 GiB. Refusal has to come from the declared size or a broken chunk, and the peak memory
// reading shows that no such buffer was filled on the way.
TEST(ImageDecoding, HostileFilesAreRefusedBeforeTheirDeclaredSizeIsReserved) {
    // The expected log texts spell out 4096 and 4097, so a change of this constant means changing
    // them too.
    const int most = Image::kMaxDecodedDimension;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* log;
    } cases[] = {
        {"PNG of 16384 x 16384", pngDeclaring(16384, 16384), "16384 x 16384 pixels, larger than the 4096 x 4096"},
        {"PNG one column too wide", pngDeclaring(most + 1, 1), "4097 x 1 pixels"},
        {"PNG one row too high", pngDeclaring(1, most + 1), "1 x 4097 pixels"},
        {"PNG with a 2 GB text chunk", pngWithHugeTextChunk(), "corrupt PNG"},
        {"progressive JPEG of 65500 x 65500", jpegDeclaring(65500, 65500, true), "65500 x 65500 pixels"},
        {"baseline JPEG of 65500 x 65500", jpegDeclaring(65500, 65500, false), "65500 x 65500 pixels"},
        {"JPEG one column too wide", jpegDeclaring(most + 1, 16, true), "4097 x 16 pixels"},
    };
    // Confirms that the fixtures really are small, so a low memory peak says something about the
    // decoder.
    EXPECT_EQ(pngWithHugeTextChunk().size(), 44u);
    EXPECT_LT(jpegDeclaring(65500, 65500, true).size(), 1024u);
    // Read after the table is built, so the fixtures are already part of the starting peak. The
    // growth allowed further down is 32 × 1024 KiB, or 32 MiB.
    const long before = peakResidentKiB();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Image::createFromMemory(c.file.data(), c.file.size(), c.name));
        EXPECT_TRUE(log.contains(c.log));
    }
    // A file larger than any picture is not even read (a sparse one here, so nothing is written).
    TempDir dir;
    const std::string huge = dir.file("huge.png");
    // The first 8 bytes are the PNG signature, so the file starts like a real picture. The resize
    // then extends it with zeros to one byte over the limit.
    writeFile(huge, std::string(reinterpret_cast<const char*>(pngDeclaring(8, 8).data()), 8));
    fs::resize_file(huge, Image::kMaxFileBytes + 1);
    LogCapture log;
    EXPECT_FALSE(Image::createFromFile(huge));
    EXPECT_TRUE(log.contains("more than a picture may have"));
    // Nothing near any declared size was touched.
    EXPECT_LT(peakResidentKiB() - before, 32 * 1024);

    // The largest size itself is taken, in the formats that need the most working memory.
    std::vector<uint8_t> widest = png(most, 1, kPngGrey, 8, std::vector<uint8_t>(most, 7));
    RefPtr<Image> image = Image::createFromMemory(widest.data(), widest.size(), "widest");
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelOf(*image, most - 1, 0), (Pixel{7, 7, 7, 255}));
    // This has to follow the peak comparison, because the samples alone take 4096 × 4096 × 4 bytes
    // = 64 MiB. All samples are 255, meaning no ink, so the far corner must come out white.
    std::vector<uint8_t> squareFile =
        jpeg(most, most, JpegColour::Cmyk, std::vector<uint8_t>(static_cast<size_t>(most) * most * 4, 255), true, 10);
    image = Image::createFromMemory(squareFile.data(), squareFile.size(), "square");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), most);
    EXPECT_TRUE(render_test::near(pixelOf(*image, most - 1, most - 1), {255, 255, 255, 255}, 3));
}

// Decodes each file twice, first with too little address space and then with the normal limit. The
// second pass proves that the first failed for want of memory and not because of the file.
TEST(ImageDecoding, RunningOutOfMemoryGivesNullAndALogLine) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit";
    const int most = Image::kMaxDecodedDimension;
    // Pictures of the largest size in a few kilobytes: 64 MiB each once decoded.
    struct Case {
        const char* name;
        // The PNG rows are packed at 1 bit a pixel, 4096 / 8 = 512 bytes each, and the repeating
        // 0xF0 compresses to very little.
        std::vector<uint8_t> file;
    } cases[] = {
        {"PNG", png(most, most, kPngGrey, 1, std::vector<uint8_t>(static_cast<size_t>(most / 8) * most, 0xF0))},
        {"JPEG", jpeg(most, most, JpegColour::Grey, std::vector<uint8_t>(static_cast<size_t>(most) * most, 200))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for the decoder's own state, not for the picture.
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        // The first field of statm is the total program size in pages. The && keeps fscanf from
        // being called when the file could not be opened.
        ASSERT_TRUE(statm && std::fscanf(statm, "%ld", &pages) == 1);
        std::fclose(statm);
        rlimit saved{};
        getrlimit(RLIMIT_AS, &saved);
        rlimit tight = saved;
        // The limit is the address space in use now plus 24 MiB, too little for a 64 MiB picture.
        // Only the soft limit changes, since a process without privileges could not raise a
        // lowered hard limit again.
        tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (24u << 20);
        LogCapture log;
        ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
        RefPtr<Image> starved = Image::createFromMemory(c.file.data(), c.file.size(), c.name);
        // Restored before any check, because the checks and their messages may need memory
        // themselves. No ASSERT stands between the two calls, so the test cannot leave with the
        // tight limit in force.
        setrlimit(RLIMIT_AS, &saved);
        EXPECT_FALSE(starved);
        EXPECT_TRUE(log.contains("out of memory"));
        // With memory to spare, the same file decodes.
        EXPECT_TRUE(Image::createFromMemory(c.file.data(), c.file.size(), c.name));
    }
}

namespace {

// Gives each test a 64 × 64 view, the size of the pictures it saves, and a fresh folder to save
// them in.
class ImageSavingTest : public ::testing::Test {
protected:
    void SetUp() override { render_test::installView(64, 64); }
    TempDir dir;
};

} // namespace

TEST_F(ImageSavingTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // Noise is used so that the saved file is well over the 4096 bytes that the disk-full case
    // allows; a plain picture could compress to less and be saved without error.
    const std::vector<uint8_t> pixels = noise(64, 64);
    RefPtr<Image> picture = Image::createFromRGBA(pixels.data(), 64, 64);
    RefPtr<RenderTexture> target = RenderTexture::create(64, 64);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(Texture2D::createWithImage(picture));
    // With this anchor the sprite starts at the target's corner and covers all of it, so the
    // render texture saves the same noise.
    sprite->setAnchorPoint({0, 0});
    target->visit(sprite);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> onScreen = Sprite::createWithTexture(Texture2D::createWithImage(picture));
    onScreen->setAnchorPoint({0, 0});
    scene->addChild(onScreen);
    Director::getInstance()->runWithScene(scene);
    // One frame has to be drawn before the screenshot saver has the noise to read from the view.
    Director::getInstance()->stepFrame();

    // Every way a picture is written: images, render targets' hand-over pictures, screenshots.
    struct Saver {
        const char* name;
        std::function<bool(const std::string&)> save;
    } savers[] = {
        {"image", [&](const std::string& p) { return picture->saveToFile(p); }},
        {"render texture", [&](const std::string& p) { return target->saveToFile(p); }},
        {"screenshot",
         [&](const std::string& p) { return saveScreenshot(*Director::getInstance()->getOpenGLView(), p); }},
    };
    // Each way a write can fail; `undo` puts the world back.
    struct Failure {
        const char* name;
        // Both functions get the final path; the temporary file is expected beside it, under the
        // same name with ".tmp" added.
        std::function<void(const std::string& path)> arrange;
        std::function<void(const std::string& path)> undo;
    } failures[] = {
        {"the disk fills up",
         [](const std::string&) {
             // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Once
             // it is ignored, the write returns an error instead.
             signal(SIGXFSZ, SIG_IGN);
             // The soft limit is 4096 bytes and the hard limit stays unlimited, so that undo can
             // raise the soft one again.
             rlimit small{4096, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [](const std::string&) {
             rlimit none{RLIM_INFINITY, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &none);
         }},
        {"a folder where the temporary file should go",
         [](const std::string& path) { fs::create_directory(path + ".tmp"); },
         [](const std::string& path) { fs::remove(path + ".tmp"); }},
    };
    for (const Saver& saver : savers) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(saver.name) + ", " + failure.name);
            const std::string path = dir.file(std::string(saver.name) + ".png");
            // The old file is a 2 × 2 picture, written anew for each failure, so it can be told
            // from the 64 × 64 one by both bytes and width.
            ASSERT_TRUE(render_test::solidImage(2, 2, {9, 8, 7, 255})->saveToFile(path));
            const std::string old = readFile(path);
            failure.arrange(path);
            LogCapture log;
            bool saved = saver.save(path);
            // Undone before the checks, since the file-size limit applies to every file the
            // process writes.
            failure.undo(path);
            EXPECT_FALSE(saved);
            EXPECT_TRUE(log.contains("a file already there is kept"));
            EXPECT_EQ(readFile(path), old);
            EXPECT_FALSE(fs::exists(path + ".tmp"));
            // And the next save goes through whole.
            ASSERT_TRUE(saver.save(path));
            RefPtr<Image> back = Image::createFromFile(path);
            ASSERT_TRUE(back);
            // A width of 64 shows that the new picture replaced the old one, which was 2 wide.
            EXPECT_EQ(back->getWidth(), 64);
            EXPECT_FALSE(fs::exists(path + ".tmp"));
        }
        // A folder where the file should be: it stays, and no temporary file is left beside it.
        SCOPED_TRACE(saver.name);
        const std::string folder = dir.file(std::string(saver.name) + "-folder.png");
        fs::create_directory(folder);
        // The file inside gives the folder something to lose: a save that removed or replaced the
        // folder would fail the check below.
        writeFile(folder + "/inside", "kept");
        EXPECT_FALSE(saver.save(folder));
        EXPECT_EQ(readFile(folder + "/inside"), "kept");
        EXPECT_FALSE(fs::exists(folder + ".tmp"));
    }
}
