/*
 * Runs particle emitters from property lists written to a temporary folder, steps the director
 * frame by frame, and checks particle counts, positions, textures and drawn pixels. Small helpers
 * build the input: a map of settings, pictures of a known size, and their gzip and base64 forms.
 * The expected numbers rest on two rules: sixty stepped frames are one second, and the emission
 * rate is the particle total divided by the lifespan. Random draws come from a shared generator,
 * so exact comparisons need it seeded first. The last test decodes embedded picture data without
 * any emitter.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/EmbeddedImageData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

using engine::Director;
using engine::ParticleSystem;
using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

// A steady upward emitter: 50 per second, each living 1 s.
ValueMap fountain() {
    // The rate is not a setting of its own: 50 particles over a life of 1 s give the 50 per
    // second. A duration of -1 emits without end. Tests take a copy and change single keys, which
    // shifts the rate when they touch the total or the lifespan.
    return {{"maxParticles", Value(50)},
            {"duration", Value(-1.0)},
            {"emitterType", Value(0)},
            {"angle", Value(90.0)},
            {"angleVariance", Value(30.0)},
            {"speed", Value(100.0)},
            {"speedVariance", Value(20.0)},
            {"gravityx", Value(0.0)},
            {"gravityy", Value(-100.0)},
            {"particleLifespan", Value(1.0)},
            {"startParticleSize", Value(4.0)},
            {"finishParticleSize", Value(2.0)},
            {"sourcePositionVariancex", Value(10.0)},
            {"sourcePositionVariancey", Value(5.0)},
            {"blendFuncSource", Value(1)},
            {"blendFuncDestination", Value(771)}};
}

// Packs three bytes into 24 bits and writes them as four digits of six bits. Missing bytes at the
// end count as zero and their digits become '=', so the single byte 1 gives "AQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case up front, because the single deflate call below has
    // to finish in one go.
    std::vector<uint8_t> out(deflateBound(&s, bytes.size()) + 32);
    // The cast only satisfies zlib's non-const field; deflate does not write to its input.
    s.next_in = const_cast<Bytef*>(bytes.data());
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Trims the worst-case buffer to the bytes really produced.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A plain white picture. Only its size matters, as the tests tell by the width which picture was
// loaded.
std::vector<uint8_t> pngOfSize(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    return engine::Image::createFromRGBA(px.data(), w, h)->encodePng();
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = testing_support::installHeadlessView(64, 64);
        ASSERT_NE(view_, nullptr);
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        // One frame passes before a test adds an emitter, so it does not count into the frames
        // that the test steps.
        Director::getInstance()->stepFrame();
    }
    // Drops the shared file helper with whatever it holds from this test. This runs before the
    // temporary folder member is destroyed.
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    std::string writeList(const std::string& name, const ValueMap& map) {
        const std::string path = dir_.file(name);
        // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value
        // and so do not compile in a function that returns one.
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(map, path));
        return path;
    }
    // Creation must give an emitter even for an unusable list, which the test of malformed lists
    // relies on. The default position is the centre of the 64 x 64 view.
    RefPtr<ParticleSystem> addEmitter(const std::string& path, Vec2 position = Vec2(32, 32)) {
        RefPtr<ParticleSystem> emitter = ParticleSystem::create(path);
        EXPECT_NE(emitter, nullptr);
        emitter->setPosition(position);
        scene_->addChild(emitter);
        return emitter;
    }
    void frames(int n) { Director::getInstance()->stepFrames(n); }

    engine::GLView* view_ = nullptr;
    RefPtr<engine::Scene> scene_;
    testing_support::TempDir dir_;
};

// The points are in the emitter's own space, so its place in the scene has to be added to get
// world positions.
std::vector<Vec2> positions(const ParticleSystem& e) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < e.getParticleCount(); ++i)
        out.push_back(e.getParticlePosition(i));
    return out;
}

} // namespace

TEST_F(ParticleSystemTest, SeededRunGivesTheSameCountAndPositionsEveryTime) {
    const std::string list = writeList("fountain.plist", fountain());
    auto run = [&](uint32_t seed) {
        // Seeding comes before the emitter is created, so that every draw of the run falls under
        // the seed.
        engine::Random::shared().seed(seed);
        RefPtr<ParticleSystem> emitter = addEmitter(list);
        frames(30);
        std::vector<Vec2> result = positions(*emitter);
        // An emitter left in the scene would go on drawing from the shared generator and change
        // the next run's sequence.
        emitter->removeFromParent();
        return result;
    };
    const std::vector<Vec2> first = run(42);
    // 50 per second for half a second; none has lived its second yet.
    EXPECT_NEAR(static_cast<double>(first.size()), 25.0, 1.0);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(7), first);
    for (Vec2 p : first) {
        // The widest start is 10 from the centre, and the fastest particle covers at most 0.5 s *
        // (100 + 20) = 60.
        EXPECT_LT(std::fabs(p.x), 10.f + 0.5f * 120.f) << "inside the spread of angle and speed";
        // The lowest start is -5, and even the slowest, most tilted particle gains height: 80 *
        // sin 60° * 0.5 s is about 34.6, against 12.5 lost to gravity.
        EXPECT_GT(p.y, -5.f);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveByTheirAgeAndDieAtTheEndOfTheirLife) {
    // Variances and gravity are left out and have to act as zero, or the particles would leave the
    // straight line checked below.
    ValueMap line = {{"maxParticles", Value(60)},
                     {"particleLifespan", Value(0.5)},
                     {"speed", Value(120.0)},
                     {"angle", Value(0.0)},
                     {"duration", Value(-1.0)}};
    RefPtr<ParticleSystem> emitter = addEmitter(writeList("line.plist", line));
    frames(60);
    // 120 per second, each living half a second: the pool holds 60.
    EXPECT_NEAR(static_cast<double>(emitter->getParticleCount()), 60.0, 1.0);
    std::vector<Vec2> seen = positions(*emitter);
    for (Vec2 p : seen) {
        EXPECT_NEAR(p.y, 0.f, 1e-4f);
        // One frame moves a particle 2 units: every position is a whole number of frames.
        EXPECT_NEAR(p.x / 2.f, std::round(p.x / 2.f), 1e-2f) << p.x;
        EXPECT_GE(p.x, -1e-3f);
        // The oldest particle still alive has travelled less than 0.5 s * 120 = 60; the small
        // margin is for float rounding.
        EXPECT_LT(p.x, 0.5f * 120.f + 1e-3f) << "older than its life";
    }
}

// The rate is 20 / 0.5 = 40 per second, so a quarter second gives about ten particles. Emission
// ends at 0.25 s, but the emitter may only count as finished once the last particle has died, at
// 0.75 s or before.
TEST_F(ParticleSystemTest, FiniteBurstEndsAndRemovesItselfWhenAsked) {
    ValueMap burst = fountain();
    burst["duration"] = Value(0.25);
    burst["particleLifespan"] = Value(0.5);
    burst["maxParticles"] = Value(20);
    const std::string list = writeList("burst.plist", burst);
    for (bool autoRemove : {true, false}) {
        RefPtr<ParticleSystem> emitter = addEmitter(list);
        emitter->setAutoRemoveOnFinish(autoRemove);
        // 16 frames are 0.27 s, just past the end of emission and well before the first particle
        // dies.
        frames(16);
        EXPECT_FALSE(emitter->isActive()) << "a quarter second of emission is over";
        EXPECT_GT(emitter->getParticleCount(), 5u);
        frames(24);
        EXPECT_EQ(emitter->getParent(), scene_.get()) << "particles still alive at 0.66 s";
        frames(10); // the last particle was born before 0.25 s and lives 0.5 s
        EXPECT_TRUE(emitter->isFinished());
        EXPECT_EQ(emitter->getParticleCount(), 0u);
        // The parent must be gone exactly when removal was asked for. The local reference keeps
        // the emitter alive, so it can still be questioned after leaving the scene.
        EXPECT_EQ(emitter->getParent() == nullptr, autoRemove);
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, MalformedListsGiveAQuietEmitterAndALogLine) {
    // A working list of ten particles with one more setting.
    auto list = [](const std::string& extra) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>10</integer>" +
               extra + "</dict></plist>";
    };
    struct Case {
        const char* name;
        std::string content; // written as is; empty name part means no file
        // This flag alone decides whether a file is written; an empty content does not.
        bool writeFile;
        const char* reason = nullptr; // part of the log line
    };
    // The numeric cases would slip through a careless conversion: 4294967297 is 2^32 + 1 and would
    // wrap to 1, 3e9 is above the largest int of 2147483647, and 770.5 would lose its fraction. A
    // nan compares false with every bound, so a check that only asks "too small or too large"
    // would accept it.
    const Case cases[] = {
        {"missing.plist", "", false},
        {"not_xml.plist", "this is not a property list", true},
        {"array_root.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><real>1</real></array></plist>",
         true},
        {"no_particles.plist",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>0</integer>"
         "<key>duration</key><real>-1</real></dict></plist>",
         true},
        {"text_count.plist",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><string>many</string>"
         "</dict></plist>",
         true},
        {"truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><inte", true},
        {"blend_beyond_a_float_to_int.plist", list("<key>blendFuncSource</key><real>1e30</real>"), true,
         "blendFuncSource 1e+30 is not a whole number in 0..4294967295"},
        {"blend_beyond_32_bits.plist", list("<key>blendFuncDestination</key><integer>4294967297</integer>"), true,
         "blendFuncDestination 4294967297 is not"},
        {"negative_blend.plist", list("<key>blendFuncSource</key><integer>-1</integer>"), true,
         "blendFuncSource -1 is not"},
        {"fractional_blend.plist", list("<key>blendFuncSource</key><real>770.5</real>"), true,
         "blendFuncSource 770.5 is not"},
        {"position_type_beyond_int.plist", list("<key>positionType</key><real>3e9</real>"), true,
         "positionType 3e+09 is not"},
        {"position_type_not_a_number.plist", list("<key>positionType</key><real>nan</real>"), true,
         "positionType nan is not"},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.file(c.name);
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before the emitter reads it.
        if (c.writeFile) std::ofstream(path) << c.content;
        engine::LogCapture log;
        RefPtr<ParticleSystem> emitter = addEmitter(path);
        // Ten frames give a wrongly accepted list time to show itself by emitting.
        frames(10);
        EXPECT_FALSE(emitter->isActive()) << c.name;
        EXPECT_EQ(emitter->getParticleCount(), 0u) << c.name;
        // Every refusal shares this word; the more exact reason is checked only where the case
        // gives one.
        EXPECT_TRUE(log.contains("unusable")) << c.name;
        if (c.reason) EXPECT_TRUE(log.contains(c.reason)) << c.name;
        emitter->removeFromParent();
    }
}

// The file named in the list, looked up in the list's own folder, is the first choice and the
// embedded data the second. Each usable picture has its own width, so the width shows which source
// was taken.
TEST_F(ParticleSystemTest, PictureComesFromTheListsFolderOrTheEmbeddedData) {
    engine::FileUtils::getInstance()->createDirectory(dir_.file("particle"));
    const std::vector<uint8_t> png = pngOfSize(4, 2);
    // Binary mode keeps the bytes of the picture unchanged on platforms that translate line ends.
    std::ofstream(dir_.file("particle/spark.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    struct Case {
        const char* name;
        ValueMap extra;
        int width; // 0: no picture, plain squares and a log line
    };
    // The two cases without a picture fail at different stages: one is not base64 at all, the
    // other decodes and unpacks to four bytes that no image format accepts.
    const std::vector<Case> cases = {
        {"file beside the list", {{"textureFileName", Value("spark.png")}}, 4},
        {"embedded gzip'd png", {{"textureImageData", Value(base64(gzip(pngOfSize(8, 3))))}}, 8},
        {"missing file falls back to the embedded data",
         {{"textureFileName", Value("none.png")}, {"textureImageData", Value(base64(gzip(pngOfSize(5, 5))))}},
         5},
        {"embedded as <data>", {{"textureImageData", Value::fromData(gzip(pngOfSize(6, 2)))}}, 6},
        {"corrupt embedded data", {{"textureImageData", Value("%%% not base64 %%%")}}, 0},
        {"embedded data that is no picture", {{"textureImageData", Value(base64(gzip({1, 2, 3, 4})))}}, 0},
    };
    for (const Case& c : cases) {
        ValueMap map = fountain();
        for (const auto& [k, v] : c.extra)
            map[k] = v;
        // Each case writes over the same path, so a list remembered from the case before would
        // show as a wrong width.
        const std::string list = writeList("particle/list.plist", map);
        engine::LogCapture log;
        RefPtr<ParticleSystem> emitter = addEmitter(list);
        if (c.width == 0) {
            EXPECT_EQ(emitter->getTexture(), nullptr) << c.name;
            EXPECT_TRUE(log.contains("plain squares")) << c.name;
        } else {
            ASSERT_NE(emitter->getTexture(), nullptr) << c.name;
            EXPECT_EQ(emitter->getTexture()->getPixelsWide(), c.width) << c.name;
        }
        frames(5);
        // At 50 per second five frames are enough for about four particles, with or without a
        // picture.
        EXPECT_GT(emitter->getParticleCount(), 0u) << c.name << ": emits either way";
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, OverridesAfterLoading) {
    // Loaded as 100 / 2 = 50 per second. After the total is cut to 5 the rate must become 5 / 2 =
    // 2.5 per second.
    ValueMap slow = fountain();
    slow["particleLifespan"] = Value(2.0);
    slow["maxParticles"] = Value(100);
    RefPtr<ParticleSystem> emitter = addEmitter(writeList("slow.plist", slow));
    emitter->setTotalParticles(5);
    emitter->setPosVar(Vec2::ZERO);
    emitter->setStartSize(10.f);
    emitter->setEndSize(10.f);
    EXPECT_EQ(emitter->getTotalParticles(), 5);
    size_t most = 0;
    // Runs for 4 s, two full lifetimes, and looks at every frame, since a short excess over the
    // total would be missed at the end.
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        most = std::max(most, emitter->getParticleCount());
    }
    EXPECT_EQ(most, 5u) << "the pool is capped at the new total";
    // At the old rate the five places would fill within 0.1 s and empty together 2 s later. One
    // missing particle is allowed, for the moment between a death and the next birth.
    EXPECT_GE(emitter->getParticleCount(), 4u) << "the rate follows the total: a steady five, not bursts";

    // 36 bytes are 3 x 3 pixels of four bytes. The temporary vector lives until the end of the
    // statement, long enough for both calls.
    auto replacement =
        engine::Texture2D::createWithImage(engine::Image::createFromRGBA(std::vector<uint8_t>(36, 255).data(), 3, 3));
    emitter->setTexture(replacement);
    EXPECT_EQ(emitter->getTexture(), replacement.get());

    emitter->stopSystem();
    EXPECT_FALSE(emitter->isActive());
    // A reset starts emission again and also clears the particles that outlived the stop.
    emitter->resetSystem();
    EXPECT_TRUE(emitter->isActive());
    EXPECT_EQ(emitter->getParticleCount(), 0u);
}

// Emission belongs to the update and not to drawing: half a second at 50 per second gives about 25
// particles although nothing is shown.
TEST_F(ParticleSystemTest, HiddenEmitterKeepsEmitting) {
    RefPtr<ParticleSystem> emitter = addEmitter(writeList("fountain.plist", fountain()));
    emitter->setVisible(false);
    frames(30);
    EXPECT_GT(emitter->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesGoAlong) {
    // With no speed the particles stay where they were born, and 600 / 5 = 120 per second gives
    // about 20 in ten frames, none old enough to die.
    ValueMap still = {{"maxParticles", Value(600)}, {"particleLifespan", Value(5.0)}, {"speed", Value(0.0)}};
    struct Case {
        int positionType;
        Vec2 expected; // in emitter space, after the emitter moved by (10, 0)
    };
    for (const Case& c : {Case{0, Vec2(-10, 0)}, Case{1, Vec2(-10, 0)}, Case{2, Vec2(0, 0)}}) {
        ValueMap map = still;
        map["positionType"] = Value(c.positionType);
        RefPtr<ParticleSystem> emitter = addEmitter(writeList("still.plist", map));
        frames(10);
        ASSERT_GT(emitter->getParticleCount(), 0u);
        // No frame is stepped after the move, so the positions read below must already allow for
        // the emitter's new place. A particle left behind at world x 32, seen from an emitter now
        // at 42, is at -10.
        emitter->setPosition(emitter->getPosition() + Vec2(10, 0));
        for (size_t i = 0; i < emitter->getParticleCount(); ++i)
            EXPECT_LT(emitter->getParticlePosition(i).distance(c.expected), 1e-3f) << c.positionType;
        emitter->removeFromParent();
    }
}

// In the emitter's own space the particles still fly to the right; the negative scale turns them
// over on the way to the world. They cover up to 0.4 s * 60 = 24, so the trail reaches from world
// x 32 down to about 8.
TEST_F(ParticleSystemTest, MirroredEmitterDrawsItsParticlesOnTheOtherSide) {
    ValueMap rightwards = {{"maxParticles", Value(200)},
                           {"particleLifespan", Value(0.4)},
                           {"speed", Value(60.0)},
                           {"angle", Value(0.0)},
                           {"startParticleSize", Value(6.0)}};
    RefPtr<ParticleSystem> emitter = addEmitter(writeList("right.plist", rightwards));
    emitter->setScaleX(-1.f);
    frames(30);
    for (size_t i = 0; i < emitter->getParticleCount(); ++i)
        EXPECT_LE(emitter->convertToWorldSpace(emitter->getParticlePosition(i)).x, 32.f + 1e-3f);

    auto shot = engine::captureScreen(*view_);
    ASSERT_NE(shot, nullptr);
    // Counts the pixels of one row whose first channel is above half. Rows are 64 pixels wide with
    // four bytes each, which is the size of the view.
    auto litInRow = [&](int y, int fromX, int toX) {
        int lit = 0;
        for (int x = fromX; x < toX; ++x)
            if (shot->getData()[(static_cast<size_t>(y) * 64 + x) * 4] > 128) ++lit;
        return lit;
    };
    EXPECT_GT(litInRow(32, 8, 30), 15) << "the trail runs to the left";
    // Starts at 36 because a square of size 6 centred on 32 reaches to 35 on its own.
    EXPECT_EQ(litInRow(32, 36, 64), 0) << "nothing to the right";
}

TEST(EmbeddedImageData, DecodesBase64OfGzipZlibOrPlainBytes) {
    // The first byte fits neither a gzip nor a zlib header, so the third form can be told from the
    // packed ones and must come back unchanged.
    const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7};
    std::vector<uint8_t> zlibbed(compressBound(bytes.size()));
    // Carries the capacity into compress and the real length out of it, which the resize then
    // uses.
    uLongf size = zlibbed.size();
    compress(zlibbed.data(), &size, bytes.data(), bytes.size());
    zlibbed.resize(size);
    for (const auto& encoded : {base64(gzip(bytes)), base64(zlibbed), base64(bytes)}) {
        std::string withBreaks = encoded;
        // Long text in a property list is often wrapped and indented, so line breaks and spaces
        // inside the base64 have to be skipped.
        withBreaks.insert(4, "\n  ");
        EXPECT_EQ(engine::EmbeddedImageData::decode(withBreaks), bytes);
    }
    // Half of the gzip data still has its header, so the fault lies in the stream that stops early
    // and not in the base64 around it.
    std::vector<uint8_t> cut = gzip(bytes);
    cut.resize(cut.size() / 2);
    // The other texts cover characters outside the alphabet, no data at all, and padding in the
    // middle.
    for (const std::string& bad : {std::string("@@@@"), std::string(""), std::string("QUJD=QUJD"), base64(cut)}) {
        std::string error;
        // A failure shows as an empty result with a message. The error argument is optional, as
        // the calls above leave it out.
        EXPECT_TRUE(engine::EmbeddedImageData::decode(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
