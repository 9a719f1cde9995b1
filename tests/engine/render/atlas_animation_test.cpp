/*
 * Tests the way from an atlas on disk to pictures on a sprite: a plist and its texture are read
 * into the shared SpriteFrameCache, sprites take frames from it by name, and Animate swaps a
 * sprite's picture over time. The fixture writes a small atlas into a temporary folder, and the
 * tests write their own plists or numbered pictures beside it. Both caches are singletons that
 * outlive a test, so they are emptied before the next one starts. Drawn results are checked by
 * pixel, and animation steps by the sprite's width.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/FlipX.h"
#include "engine/render/FlipY.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;
using namespace render_test::palette;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before the
// cache reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// `extra` lands inside the entry's own dict, after the frame, and must be ready-made key and value
// markup because nothing is escaped.
std::string frameEntry(const std::string& name, const std::string& frame, const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string>" + extra + "</dict>";
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(100, 100);
        // Frames left by an earlier test would spoil the exact frame counts checked below, and a
        // cached texture could stand in for a newly written file.
        SpriteFrameCache::getInstance()->removeAllSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // A 24 × 12 atlas: red 10 × 10 at (0, 0), blue 10 × 10 at (10, 0); at (20, 0) a 4 × 12
        // strip stored turned clockwise: the picture is 12 wide, 4 high, green on its left half
        // and white on its right half, so the strip is green at its top and white at its bottom.
        std::vector<uint8_t> px(24 * 12 * 4, 0);
        // Row 0 is the top of the atlas, the same origin the plist rects count from.
        auto put = [&](int x, int y, Color4B c) {
            uint8_t* p = &px[(y * 24 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        };
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                put(x, y, {255, 0, 0, 255}), put(10 + x, y, {0, 0, 255, 255});
        for (int y = 0; y < 12; ++y)
            for (int x = 20; x < 24; ++x)
                put(x, y, y < 6 ? Color4B{0, 255, 0, 255} : Color4B{255, 255, 255, 255});
        ASSERT_TRUE(Image::createFromRGBA(px.data(), 24, 12)->saveToFile(dir.file("atlas.png")));
    }
    testing_support::TempDir dir;
};

} // namespace

// Five entries go in and three come out. "outside.png" would reach x = 20 + 10 = 30 in a texture
// 24 wide, and "broken.png" has no numbers to read. "strip.png" gives its upright size, 12 × 4,
// but takes up 4 × 12 in the atlas, so it ends exactly at x 24 and y 12.
TEST_F(AtlasTest, FramesAreReadFromTheAtlasAndLookedUpByName) {
    std::string plist =
        "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frameEntry("red.png", "{{0,0},{10,10}}") +
        frameEntry("blue.png", "{{10,0},{10,10}}",
                   "<key>offset</key><string>{2,0}</string><key>sourceSize</key><string>{20,10}</string>") +
        frameEntry("strip.png", "{{20,0},{12,4}}", "<key>rotated</key><true/>") +
        frameEntry("outside.png", "{{20,0},{10,10}}") + frameEntry("broken.png", "{{a}}") +
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>atlas.png</string>"
        "</dict></dict></plist>";
    writeText(dir.file("atlas.plist"), plist);
    LogCapture log;
    // Two bad entries do not fail the load; they are logged and left out.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file("atlas.plist")));
    EXPECT_TRUE(log.contains("outside its texture"));
    EXPECT_TRUE(log.contains("no usable \"frame\""));
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    EXPECT_FALSE(cache->getSpriteFrameByName("absent.png"));
    RefPtr<SpriteFrame> blue = cache->getSpriteFrameByName("blue.png");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->getRect(), Rect(10, 0, 10, 10));
    EXPECT_EQ(blue->getOriginalSize(), Size(20, 10));

    RefPtr<RenderTexture> t = RenderTexture::create(60, 20);
    RefPtr<Sprite> red = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_TRUE(red);
    red->setPosition(5, 5);
    RefPtr<Sprite> trimmed = Sprite::createWithSpriteFrame(blue);
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 10)); // the untrimmed size
    // With the anchor at its corner the picture's centre is at x = 15 + 10 = 25. The offset of 2
    // moves the region's centre to 27, and half its width on both sides gives 22..32.
    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(15, 0); // the picture spans 15..35, its 10 wide region 22..32
    RefPtr<Sprite> strip = Sprite::createWithSpriteFrameName("strip.png");
    EXPECT_EQ(strip->getContentSize(), Size(12, 4));
    strip->setAnchorPoint({0, 0});
    strip->setPosition(40, 0);
    t->begin();
    t->visit(red);
    t->visit(trimmed);
    t->visit(strip);
    t->end();
    EXPECT_EQ(pixelAt(*t, 5, 5), R);
    // The probes at 21 and 33 lie just outside the blue region but inside the untrimmed picture,
    // so they show that the trimmed margin stays empty.
    EXPECT_EQ(pixelAt(*t, 21, 5), CLEAR);
    EXPECT_EQ(pixelAt(*t, 23, 5), B);
    EXPECT_EQ(pixelAt(*t, 31, 5), B);
    EXPECT_EQ(pixelAt(*t, 33, 5), CLEAR);
    EXPECT_EQ(pixelAt(*t, 41, 2), G); // the strip stands upright again: green left
    EXPECT_EQ(pixelAt(*t, 50, 2), W);
    // The strip covers x 40..52 and y 0..4, so this probe and the next sit just past its right and
    // top edges. Drawn without turning it back, it would be 4 wide and 12 high and fail here.
    EXPECT_EQ(pixelAt(*t, 40 + 12, 2), CLEAR);
    EXPECT_EQ(pixelAt(*t, 45, 4), CLEAR);

    // Frames of a whole texture, and a sprite switched to a named frame.
    RefPtr<SpriteFrame> whole =
        SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(dir.file("atlas.png")));
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 24, 12));
    EXPECT_TRUE(red->setSpriteFrame("blue.png"));
    // Switching frames also takes over the new frame's untrimmed size, in place of red's 10 × 10.
    EXPECT_EQ(red->getContentSize(), Size(20, 10));
    EXPECT_FALSE(red->setSpriteFrame("absent.png"));

    // Removal goes by the plist's path and takes out the three frames it registered, although
    // `blue` and the sprites are still held here.
    cache->removeSpriteFramesFromFile(dir.file("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

// Three ways for a whole load to fail: text cut off inside an element, a plist without frames, and
// a texture file that does not exist. The last has a well-formed entry, "a.png", which must not
// stay behind in the cache.
TEST_F(AtlasTest, BrokenAtlasesFailWithALogLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* log;
    } cases[] = {
        {"notxml.plist", "<plist><dict><key>frames", "frames"},
        {"noframes.plist", "<plist><dict><key>other</key><string>x</string></dict></plist>", "no \"frames\""},
        {"notexture.plist",
         "<plist><dict><key>frames</key><dict>" + frameEntry("a.png", "{{0,0},{1,1}}") +
             "</dict><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></dict></"
             "plist>",
         "cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(dir.file(c.name), c.text);
        // A new capture for each case keeps a line logged by an earlier one from satisfying the
        // check.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file(c.name)));
        EXPECT_TRUE(log.contains(c.log));
    }
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file("missing.plist")));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("a.png"));
}

// Numbers sscanf reads but no frame can use: "nan" and "inf" in a rect skip the frame (a NaN
// origin passed the bounds check), in an offset or a source size they take the default, as a
// half-read pair or a negative source size does.
TEST_F(AtlasTest, FramesWithUnusableNumbersAreSkippedOrTakeTheirDefaults) {
    // The last two fields matter only for registered frames. Without usable values the offset is
    // {0, 0} and the source size is the rect's own, here {4, 4}. The "good.png" row shows that
    // valid numbers are not replaced by those defaults.
    struct Case {
        const char* name;
        const char* rect;
        const char* offset;     // "" for none
        const char* sourceSize; // "" for none
        bool registered;
        Vec2 offsetRead;
        Size sourceRead;
    } cases[] = {
        {"nan-x.png", "{{nan,0},{4,4}}", "", "", false, {}, {}},
        {"nan-width.png", "{{0,0},{nan,4}}", "", "", false, {}, {}},
        {"inf-height.png", "{{0,0},{4,inf}}", "", "", false, {}, {}},
        {"nan-offset.png", "{{0,0},{4,4}}", "{nan,0}", "", true, {0, 0}, {4, 4}},
        {"inf-offset.png", "{{0,0},{4,4}}", "{1,-inf}", "", true, {0, 0}, {4, 4}},
        {"half-offset.png", "{{0,0},{4,4}}", "{3", "", true, {0, 0}, {4, 4}},
        {"nan-source.png", "{{0,0},{4,4}}", "", "{nan,8}", true, {0, 0}, {4, 4}},
        {"negative-source.png", "{{0,0},{4,4}}", "", "{-8,8}", true, {0, 0}, {4, 4}},
        {"good.png", "{{1,1},{4,4}}", "{1,-1}", "{6,6}", true, {1, -1}, {6, 6}},
    };
    std::string frames;
    for (const Case& c : cases) {
        std::string extra;
        // An empty text leaves the key out altogether, so rows without an offset or source size
        // also test the defaults for absent keys.
        if (*c.offset) extra += std::string("<key>offset</key><string>") + c.offset + "</string>";
        if (*c.sourceSize) extra += std::string("<key>sourceSize</key><string>") + c.sourceSize + "</string>";
        frames += frameEntry(c.name, c.rect, extra);
    }
    // This plist has no metadata naming a texture, yet it must load; the fixture's atlas.png lies
    // beside it under the same base name.
    writeText(dir.file("atlas.plist"),
              "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>");
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("atlas.plist")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<SpriteFrame> frame = cache->getSpriteFrameByName(c.name);
        EXPECT_EQ(frame != nullptr, c.registered);
        // A skipped frame is null and has nothing more to compare.
        if (!frame) continue;
        EXPECT_EQ(frame->getOffset(), c.offsetRead);
        EXPECT_EQ(frame->getOriginalSize(), c.sourceRead);
    }
}

// The pictures are 2, 4 and 6 wide, so the sprite's width tells which one is showing. The file
// name is the given prefix, the number and the extension, as in "cook2.png".
TEST_F(AtlasTest, AnimateShowsNumberedPicturesInTurnAndRestores) {
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(render_test::solidImage(n * 2, n * 2, {255, 255, 255, 255})
                        ->saveToFile(dir.file("cook" + std::to_string(n) + ".png")));
    RefPtr<Animation> up = Animation::createWithNumberedFiles(dir.file("cook"), 1, 3, "png", 0.2f);
    ASSERT_TRUE(up);
    ASSERT_EQ(up->getFrames().size(), 3u);
    // A first number above the last counts down, so cook3, 6 wide, comes first.
    RefPtr<Animation> down = Animation::createWithNumberedFiles(dir.file("cook"), 3, 1, "png", 0.2f);
    EXPECT_EQ(down->getFrames().front()->getRect().size, Size(6, 6));
    LogCapture log;
    // Of the numbers 2 to 5 only 2 and 3 have files. Missing ones are skipped with a log line, and
    // a range with no file at all gives no animation.
    RefPtr<Animation> gaps = Animation::createWithNumberedFiles(dir.file("cook"), 2, 5, "png", 0.2f);
    EXPECT_EQ(gaps->getFrames().size(), 2u);
    EXPECT_TRUE(log.contains("skipped"));
    EXPECT_FALSE(Animation::createWithNumberedFiles(dir.file("none"), 1, 2, "png", 0.2f));

    // One pass lasts 3 × 0.2 = 0.6, so two loops last 1.2. In the second case 0.61 is just into
    // the second pass and shows the first picture again, and 0.85 is 0.25 into it, in the second
    // picture's 0.2..0.4. At the end the sprite keeps the last picture, 6 wide, or gets back its
    // original, 10 wide.
    struct Case {
        unsigned loops;
        bool restore;
        float duration;
        std::vector<std::pair<float, float>> sizeAtTime; // elapsed → sprite width
        float widthAtEnd;
    } cases[] = {
        {1, false, 0.6f, {{0.f, 2}, {0.1f, 2}, {0.2f, 4}, {0.39f, 4}, {0.41f, 6}}, 6},
        {2, true, 1.2f, {{0.5f, 6}, {0.61f, 2}, {0.85f, 4}, {1.1f, 6}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        // Both cases share `up`, so its loops and restore flag are set before the action is made
        // from it.
        up->setLoops(c.loops);
        up->setRestoreOriginalFrame(c.restore);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(render_test::solidTexture(10, 10, {0, 0, 0, 255}));
        RefPtr<Animate> animate = Animate::create(up);
        ASSERT_TRUE(animate);
        EXPECT_FLOAT_EQ(animate->getDuration(), c.duration);
        animate->startWithTarget(sprite);
        float elapsed = 0.f;
        for (const auto& [at, width] : c.sizeAtTime) {
            // step() takes the time since the last step, hence the difference. The second case
            // starts with a step of 0.5 that must count in full to reach the third picture.
            animate->step(at - elapsed);
            elapsed = at;
            EXPECT_EQ(sprite->getContentSize().width, width) << "at " << at;
        }
        animate->step(c.duration - elapsed);
        EXPECT_TRUE(animate->isDone());
        animate->stop();
        // Read after stop(), by which time the original picture must be back if restoring was
        // asked for.
        EXPECT_EQ(sprite->getContentSize().width, c.widthAtEnd);
    }
    EXPECT_FALSE(Animate::create(Animation::create()));
}

// A step of 0 is enough for a flip to take effect. The reverse of a flip to true must leave the
// sprite unflipped, and a clone must keep its own value and axis.
TEST_F(AtlasTest, FlipActionsFlipTheirSprite) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(render_test::solidTexture(2, 2, {255, 255, 255, 255}));
    RefPtr<FlipX> flipX = FlipX::create(true);
    flipX->startWithTarget(sprite);
    flipX->step(0);
    EXPECT_TRUE(sprite->isFlippedX());
    RefPtr<Action> back = flipX->reverse();
    back->startWithTarget(sprite);
    back->step(0);
    EXPECT_FALSE(sprite->isFlippedX());
    RefPtr<Action> flipY = FlipY::create(true)->clone();
    flipY->startWithTarget(sprite);
    flipY->step(0);
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_FALSE(sprite->isFlippedX());
}
