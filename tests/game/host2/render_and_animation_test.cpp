// The measuring render texture's transparent share and the frame animations of numbered pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/AnimationHelp.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/game/host2/HostFixture.h"

using namespace engine;

namespace {

// Writes the same value into all four bytes of a pixel, which in premultiplied form is white at
// that opacity: 255 gives opaque white, 0 gives nothing visible. Colour never exceeds alpha, as
// premultiplied data requires.
RefPtr<Texture2D> solid(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, alpha);
    return Texture2D::createWithPremultipliedData(pixels.data(), w, h);
}

// Draws the texture centred on the point. Nothing is cleared in between, so successive calls add
// up on the same target.
void draw(MyRenderTexture* target, Texture2D* texture, Vec2 at, const BlendFunc& blend) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(at);
    sprite->setBlendFunc(blend);
    target->begin();
    target->visit(sprite.get());
    target->end();
}

using MeasuringRenderTexture = HostFixture;

// The target has 100 x 100 = 10,000 pixels and a bite has 100, so one whole bite is 1 percent. The
// share is measured from the pixels and not summed over bites, which is why a repeated bite adds
// nothing.
TEST_F(MeasuringRenderTexture, ATenByTenEraseOfAnOpaqueHundredSquareIsOnePercent) {
    RefPtr<MyRenderTexture> food = MyRenderTexture::create(100, 100);
    ASSERT_TRUE(food);
    EXPECT_FALSE(food->hasDepthStencil());
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 100.f) << "a new target is clear";
    food->beginWithClear(0.9f, 0.6f, 0.2f, 1.f);
    food->end();
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 0.f);

    RefPtr<Texture2D> bite = solid(10, 10, 255);
    draw(food.get(), bite.get(), {50, 50}, BlendFunc::ERASE);
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 1.f);
    draw(food.get(), bite.get(), {50, 50}, BlendFunc::ERASE);
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 1.f) << "the same place twice";
    // Centred on the corner, only 5 x 5 of the 10 x 10 pixels fall inside: 25 of 10,000, or 0.25
    // percent more.
    draw(food.get(), bite.get(), {100, 100}, BlendFunc::ERASE);
    EXPECT_FLOAT_EQ(food->getPercentageTransparent(), 1.25f) << "a quarter bite at the corner";

    // The middle bite spans 45 to 55 on both axes, so 46 is erased and 44 is not; the corner bite
    // starts at 95, so 99 is erased and 94 is not. Points outside read 0, just like erased ones.
    // That includes -0.5, which a plain cut to int would turn into row 0.
    struct Probe {
        Vec2 at;
        float alpha;
    };
    const Probe probes[] = {
        {{50, 50}, 0.f},   {{46, 46}, 0.f}, {{44, 44}, 255.f}, {{5, 5}, 255.f}, {{99, 99}, 0.f},
        {{94, 99}, 255.f}, {{100, 0}, 0.f}, {{-1, 0}, 0.f},    {{0, 100}, 0.f}, {{0, -0.5f}, 0.f},
    };
    for (const Probe& p : probes)
        EXPECT_FLOAT_EQ(food->getAlphaWithLocation(p.at), p.alpha) << p.at.x << ", " << p.at.y;
}

TEST_F(MeasuringRenderTexture, OnlyAlphaZeroCountsAsTransparent) {
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(10, 10, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->hasDepthStencil());
    // One 255th is the smallest alpha above zero that eight bits can hold, so this pins the
    // threshold exactly.
    target->clear(0, 0, 0, 1.f / 255.f);
    EXPECT_FLOAT_EQ(target->getPercentageTransparent(), 0.f) << "alpha 1 is not transparent";
    EXPECT_FLOAT_EQ(target->getAlphaWithLocation({3, 3}), 1.f);
    // A clear sprite drawn with ordinary blending would change nothing. With blending disabled its
    // zeros replace what is there, and 5 x 10 of the 100 pixels become transparent.
    RefPtr<Sprite> half = Sprite::createWithTexture(solid(5, 10, 0).get());
    half->setAnchorPoint({0, 0});
    half->setBlendFunc(BlendFunc::DISABLE);
    target->visit(half.get());
    EXPECT_FLOAT_EQ(target->getPercentageTransparent(), 50.f);
    EXPECT_FALSE(MyRenderTexture::create(0, 10)) << "no target of no size";
}

using FrameAnimations = HostFixture;

const std::string kItems = "content/start/item"; // item0.png … item4.png in the pack

// The pictures an animation shows, in order, as texture-cache keys.
std::vector<std::string> shown(Animate* animate) {
    std::vector<std::string> paths;
    for (const auto& frame : animate->getAnimation()->getFrames())
        paths.push_back(frame->getTexture()->getPath());
    return paths;
}

// Builds the list that shown() is compared with. Passing each path through keyForPath() puts both
// sides into the form the texture cache uses.
std::vector<std::string> keys(const std::string& prefix, std::vector<int> numbers, const char* extension = ".png") {
    std::vector<std::string> paths;
    for (int n : numbers)
        paths.push_back(TextureCache::getInstance()->keyForPath(prefix + std::to_string(n) + extension));
    return paths;
}

TEST_F(FrameAnimations, NumbersRunUpDownOrTwiceAndTakeFramesTimesDelay) {
    struct Case {
        int first, last;
        float delay;
        std::vector<int> numbers;
        float duration;
    };
    // A first number above the last counts down, and equal numbers give the same picture twice.
    // The duration is frames times delay: 2 to 2 at 1 s is two frames and 2 s, 0 to 0 at 5 s is 10
    // s.
    const Case cases[] = {
        {1, 3, 0.5f, {1, 2, 3}, 1.5f},    {3, 1, 0.5f, {3, 2, 1}, 1.5f}, {2, 2, 1.f, {2, 2}, 2.f},
        {1, 4, 0.2f, {1, 2, 3, 4}, 0.8f}, {0, 0, 5.f, {0, 0}, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
        // The fourth argument restores the former picture at the end, the fifth picks .png (true)
        // or .jpg (false), and the last is the number of rounds.
        RefPtr<Animate> animate = AnimationHelp::createAnimate(kItems, c.first, c.last, false, true, c.delay, 1);
        ASSERT_TRUE(animate);
        EXPECT_EQ(shown(animate.get()), keys(kItems, c.numbers));
        EXPECT_FLOAT_EQ(animate->getDuration(), c.duration);
    }
    // Four frames of 0.2 s, played twice: 4 x 0.2 x 2 = 1.6 s.
    RefPtr<Animate> twice = AnimationHelp::createAnimate(kItems, 1, 4, false, true, 0.2f, 2);
    EXPECT_FLOAT_EQ(twice->getDuration(), 1.6f);
}

TEST_F(FrameAnimations, TheLastFrameStaysUnlessTheFormerPictureIsRestored) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        RefPtr<Sprite> sprite = Sprite::create(kItems + "0.png");
        scene->addChild(sprite.get());
        // Held by a reference of its own, because the animation replaces the sprite's frame and
        // the path is still needed for the comparison at the end.
        RefPtr<SpriteFrame> before = sprite->getSpriteFrame();
        RefPtr<Animate> animate = AnimationHelp::createAnimate(kItems, 1, 4, restore, true, 0.2f, 1);
        sprite->runAction(animate.get());
        frames(1);
        seconds(0.5f); // 0.2 s a frame: the third picture
        EXPECT_EQ(sprite->getTexture()->getPath(), keys(kItems, {3})[0]);
        // Now a full second has passed, beyond the 0.8 s of four frames, so the action has ended
        // and removed itself.
        seconds(0.5f);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sprite->getTexture()->getPath(), restore ? before->getTexture()->getPath() : keys(kItems, {4})[0]);
        sprite->removeFromParent();
    }
}

TEST_F(FrameAnimations, MissingPicturesAreLeftOutAndNoneGivesNoAnimation) {
    LogCapture log;
    // Of 3 to 6 only 3 and 4 exist. The gaps are closed up, not filled, and the result is null
    // only when no picture at all is found.
    RefPtr<Animate> partly = AnimationHelp::createAnimate(kItems, 3, 6, false, true, 0.2f, 1);
    ASSERT_TRUE(partly);
    EXPECT_EQ(shown(partly.get()), keys(kItems, {3, 4}));
    EXPECT_TRUE(log.contains("item5.png")) << "the missing frame is named in the log";
    EXPECT_FALSE(AnimationHelp::createAnimate("content/nowhere/frame", 1, 3, false, true, 0.2f, 1));
    EXPECT_FALSE(AnimationHelp::createAnimate(kItems, 1, 2, false, false, 0.2f, 1)) << "no item1.jpg";
    // What the scenes do with it: a missing animation runs nothing and breaks nothing.
    RefPtr<Sprite> sprite = Sprite::create(kItems + "0.png");
    scene->addChild(sprite.get());
    sprite->runAction(AnimationHelp::createAnimate("content/nowhere/frame", 1, 3, false, true, 0.2f, 1).get());
    frames(2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameAnimations, LongFolderPrefixesAndJpegFramesAreRead) {
    // Prefixes well past fifty characters, as the food flows' step folders reach.
    const std::string folder = dir.path() + "/content/make/hotdog/2/a_rather_long_step_folder_name/";
    std::filesystem::create_directories(folder);
    // One pixel is enough, since only paths are compared. Both formats lie side by side under the
    // same stem, so a wrong extension would show in the keys.
    const uint8_t pixel[4] = {200, 100, 50, 255};
    RefPtr<Image> image = Image::createFromRGBA(pixel, 1, 1);
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(image->saveToFile(folder + "sausage_stage" + std::to_string(n) + ".png"));
        ASSERT_TRUE(image->saveToFile(folder + "sausage_stage" + std::to_string(n) + ".jpg"));
    }
    const std::string prefix = folder + "sausage_stage";
    // Guards the point of the case: a shorter folder name would let it pass without testing a long
    // prefix. The fixed part alone has 67 characters.
    ASSERT_GT(prefix.size(), 60u);
    RefPtr<Animate> png = AnimationHelp::createAnimate(prefix, 1, 2, false, true, 0.2f, 1);
    ASSERT_TRUE(png);
    EXPECT_EQ(shown(png.get()), keys(prefix, {1, 2}));
    RefPtr<Animate> jpg = AnimationHelp::createAnimate(prefix, 2, 1, false, false, 0.2f, 1);
    ASSERT_TRUE(jpg);
    EXPECT_EQ(shown(jpg.get()), keys(prefix, {2, 1}, ".jpg"));
}

TEST_F(FrameAnimations, CachedFramesComeFromTheSpriteFrameCacheAndFramesCanBeDropped) {
    // This local hides the fixture's frames(), which cannot be called by its plain name in this
    // case.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    RefPtr<Texture2D> a = solid(4, 4, 255), b = solid(8, 8, 255);
    frames->addSpriteFrame(SpriteFrame::createWithTexture(a.get()).get(), "spark1.png");
    frames->addSpriteFrame(SpriteFrame::createWithTexture(b.get()).get(), "spark2.png");
    // Looks up "spark1.png" to "spark3.png" by name among the registered frames, with the same
    // rule for gaps: missing ones are left out, and none at all gives null.
    RefPtr<Animate> cached = AnimationHelp::createAnimateCache("spark", 1, 3, false, true, 0.1f, 1);
    ASSERT_TRUE(cached);
    const auto& got = cached->getAnimation()->getFrames();
    ASSERT_EQ(got.size(), 2u) << "spark3.png is not registered";
    EXPECT_EQ(got[0]->getTexture(), a.get());
    EXPECT_EQ(got[1]->getTexture(), b.get());
    EXPECT_FALSE(AnimationHelp::createAnimateCache("spark", 4, 5, false, true, 0.1f, 1));

    TextureCache* textures = TextureCache::getInstance();
    // The animation is released at the end of this statement, yet its textures stay, because the
    // cache holds them. Only removeFrames() below lets them go.
    ASSERT_TRUE(AnimationHelp::createAnimate(kItems, 1, 2, false, true, 0.2f, 1));
    for (const std::string& key : keys(kItems, {1, 2}))
        EXPECT_TRUE(textures->getTextureForKey(key));
    AnimationHelp::removeFrames(kItems, 1, 2, true);
    for (const std::string& key : keys(kItems, {1, 2}))
        EXPECT_FALSE(textures->getTextureForKey(key)) << key;
    AnimationHelp::removeFrames(kItems, 1, 2, true); // gone already: nothing happens
}

} // namespace
