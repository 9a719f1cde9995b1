/*
 * Checks how picture files become textures: the premultiply round trip, sharing and dropping of
 * cache entries, unreadable files, and the filter GL ends up with. The fixture writes real files
 * into a temporary directory and loads them through the TextureCache singleton. That cache
 * outlives a single test, so SetUp empties it, and the texture counts rely on this. Texture
 * addresses are compared to tell a shared entry from a fresh load.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::solidImage;

namespace {

// Binary mode prevents newline translation, and opening truncates whatever was at the path. An
// empty vector leaves an empty file, as one bad-picture case needs. The stream closes on return,
// so the file is complete before the caller loads it.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(64, 64);
        TextureCache::getInstance()->removeAllTextures();
    }
    std::string picture(const std::string& name, int w, int h, Color4B color) {
        std::string path = dir.file(name);
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value; after a failed save the path is still returned.
        EXPECT_TRUE(solidImage(w, h, color)->saveToFile(path));
        return path;
    }
    testing_support::TempDir dir;
};

} // namespace

TEST(Premultiply, RoundTripThroughStraightAlphaIsExactForEveryValue) {
    // A picture saved (unpremultiplied) and loaded again (premultiplied) must not drift.
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            uint8_t px[4] = {static_cast<uint8_t>(c), 0, 255, static_cast<uint8_t>(a)};
            Texture2D::premultiply(px, 1);
            uint8_t stored = px[0];
            // With a = 0 this forces stored to 0, and with a = 1 all 256 values of c collapse to 0
            // or 1. The original c is then lost, so the test compares the premultiplied values
            // before and after, not c itself.
            ASSERT_LE(stored, a);
            Texture2D::unpremultiply(px, 1);
            Texture2D::premultiply(px, 1);
            ASSERT_EQ(px[0], stored) << "c " << c << " a " << a;
            ASSERT_EQ(px[3], a);
        }
    }
}

TEST_F(TextureCacheTest, OneTexturePerResolvedPath) {
    std::string path = picture("a.png", 4, 2, {10, 20, 30, 255});
    RefPtr<Texture2D> first = TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(first->getPixelsHigh(), 2);
    EXPECT_EQ(TextureCache::getInstance()->addImage(path).get(), first.get());
    // The same file under a different spelling: a cache keyed by the raw string would create a
    // second texture here.
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.path() + "/./a.png").get(), first.get());
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path).get(), first.get());
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveByKeyGivesAFreshTextureNextTime) {
    std::string path = picture("a.png", 2, 2, Color4B::WHITE);
    RefPtr<Texture2D> first = TextureCache::getInstance()->addImage(path);
    EXPECT_TRUE(TextureCache::getInstance()->removeTextureForKey(path));
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(path));
    EXPECT_FALSE(TextureCache::getInstance()->removeTextureForKey(path));
    // While first is still held its address cannot be reused, so differing pointers prove that a
    // new object was made.
    RefPtr<Texture2D> second = TextureCache::getInstance()->addImage(path);
    EXPECT_NE(second.get(), first.get());
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesASpriteStillHolds) {
    std::string held = picture("held.png", 2, 2, Color4B::WHITE);
    std::string loose = picture("loose.png", 2, 2, Color4B::BLACK);
    RefPtr<Sprite> sprite = Sprite::create(held);
    ASSERT_TRUE(sprite);
    // The returned reference is dropped at once, so no one outside the cache holds loose.png,
    // while the sprite holds held.png. That is why exactly one texture goes.
    TextureCache::getInstance()->addImage(loose);
    EXPECT_EQ(TextureCache::getInstance()->removeUnusedTextures(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(held).get(), sprite->getTexture());
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(loose));
    // The sprite still draws its picture, and the cache hands out the same one again.
    EXPECT_EQ(TextureCache::getInstance()->addImage(held).get(), sprite->getTexture());
}

TEST_F(TextureCacheTest, RewrittenFileIsNeverServedStale) {
    std::string path = picture("handover.png", 2, 2, Color4B::WHITE);
    RefPtr<Texture2D> before = TextureCache::getInstance()->addImage(path);
    // Written behind the cache's back (another program, an older run).
    {
        // The size changes from 2x2 to 3x5, so the width shows which content was loaded.
        RefPtr<Image> other = solidImage(3, 5, Color4B::BLACK);
        std::vector<uint8_t> png = other->encodePng();
        writeBytes(path, png);
    }
    RefPtr<Texture2D> after = TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(after->getPixelsWide(), 3);
    // Saving through the engine drops the entry at once.
    ASSERT_TRUE(solidImage(7, 1, Color4B::WHITE)->saveToFile(path));
    // Looked up before the next addImage, so it is the save itself that must have dropped the
    // entry.
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(path));
    EXPECT_EQ(TextureCache::getInstance()->addImage(path)->getPixelsWide(), 7);
}

TEST_F(TextureCacheTest, BadPicturesGiveNullAndALogLine) {
    std::vector<uint8_t> png = solidImage(8, 8, Color4B::WHITE)->encodePng();
    std::vector<uint8_t> jpeg = solidImage(8, 8, Color4B::WHITE)->encodeJpeg();
    std::vector<uint8_t> corruptPng = png;
    // A PNG starts with an 8-byte signature and a 25-byte header chunk and ends with a 12-byte
    // closing chunk. Starting at 40 and stopping 12 short leaves those intact, so the file is
    // still recognised as PNG and fails later, in its data.
    for (size_t i = 40; i < corruptPng.size() - 12; ++i)
        corruptPng[i] ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* log;
    } cases[] = {
        {"empty.png", {}, "neither PNG nor JPEG"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "neither PNG nor JPEG"},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
         "corrupt PNG"},
        {"scrambled.png", corruptPng, "corrupt PNG"},
        {"truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)),
         "JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        LogCapture log;
        EXPECT_FALSE(TextureCache::getInstance()->addImage(path));
        EXPECT_FALSE(Sprite::create(path));
        EXPECT_TRUE(log.contains(c.log));
    }
    LogCapture log;
    EXPECT_FALSE(Sprite::create(dir.file("missing.png")));
    EXPECT_TRUE(log.contains("no such picture"));
    // None of the failed loads may leave an entry behind.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, FilteringIsLinearByDefaultAndNearestOnRequest) {
    RefPtr<Texture2D> t = TextureCache::getInstance()->addImage(picture("f.png", 2, 2, Color4B::WHITE));
    auto magFilter = [&] {
        // glGetTexParameteriv reports on the currently bound texture, so t is bound before each
        // query. This reads GL's own state, which getFilter alone would not prove.
        GLStateCache::bindTexture(0, t->getName());
        GLint f = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &f);
        return f;
    };
    EXPECT_EQ(t->getFilter(), TextureFilter::Linear);
    EXPECT_EQ(magFilter(), GL_LINEAR);
    t->setFilter(TextureFilter::Nearest);
    EXPECT_EQ(magFilter(), GL_NEAREST);
    t->setFilter(TextureFilter::Linear);
    EXPECT_EQ(magFilter(), GL_LINEAR);
}
