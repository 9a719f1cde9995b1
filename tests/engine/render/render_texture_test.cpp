/*
 * Checks off-screen drawing by placing small pictures of known colours into targets and comparing
 * single pixels afterwards. Drawing reaches a target through visit, either alone or between begin
 * and end, and comes back through readPixels, newImage, saveToFile or getPercentageTransparent.
 * Target coordinates start at the bottom left, while images start at the top row. Later cases
 * cover nesting, file round trips, a lost GL context, drawing from inside an action, subclassing,
 * and the count of clear pixels, which works on a plain buffer.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLResource.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;
using namespace render_test::palette;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { render_test::installView(120, 80); }
    // Each call builds a new texture with red top-left, green top-right, blue bottom-left and
    // white bottom-right. With four different corners, two probes at opposite ends are enough to
    // notice a flip, a mirror image or a half turn.
    RefPtr<Sprite> quadrants(int w = 20, int h = 10) {
        return Sprite::createWithTexture(
            Texture2D::createWithImage(render_test::quadrantImage(w, h, kRed, kGreen, kBlue, kWhite)));
    }
};

} // namespace

TEST_F(RenderTextureTest, DrawsAtOnceAndRestoresFramebufferAndViewport) {
    RefPtr<RenderTexture> target = RenderTexture::create(40, 30);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getPixelsWide(), 40);
    EXPECT_EQ(target->getPixelsHigh(), 30);
    // A new target starts wholly clear: all 40 × 30 pixels have alpha 0.
    EXPECT_FLOAT_EQ(target->getPercentageTransparent(), 100.f);

    // Whatever was bound before (here a framebuffer of our own) comes back.
    GLuint mine = 0;
    glGenFramebuffers(1, &mine);
    glBindFramebuffer(GL_FRAMEBUFFER, mine);
    // These values match neither the view nor the target, so a viewport reset to either size would
    // be noticed.
    glViewport(3, 4, 50, 60);
    RefPtr<Sprite> s = quadrants();
    // Centred on (20, 15), the 20 × 10 picture covers x 10 to 30 and y 10 to 20. That puts (12,
    // 18) in the red quadrant and (28, 11) in the white one.
    s->setPosition(20, 15);
    target->beginWithClear(0, 0, 0, 0);
    target->visit(s);
    target->end();
    GLint bound = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(static_cast<GLuint>(bound), mine);
    EXPECT_EQ(viewport[0], 3);
    EXPECT_EQ(viewport[1], 4);
    EXPECT_EQ(viewport[2], 50);
    EXPECT_EQ(viewport[3], 60);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mine);
    // Final at once, with no frame drawn.
    EXPECT_EQ(pixelAt(*target, 12, 18), R);
    EXPECT_EQ(pixelAt(*target, 28, 11), W);
}

TEST_F(RenderTextureTest, VisitUsesOnlyTheNodesOwnTransform) {
    RefPtr<RenderTexture> target = RenderTexture::create(40, 30);
    // Deep in a moved, scaled, turned tree that is not on stage.
    RefPtr<Node> grand = Node::create();
    // If the ancestors counted, this offset, the scale of 3 and the 45° turn would carry the
    // picture away from the probed pixels.
    grand->setPosition(500, -300);
    grand->setScale(3);
    grand->setRotation(45);
    RefPtr<Node> parent = Node::create();
    parent->setPosition(70, 70);
    grand->addChild(parent);
    RefPtr<Sprite> s = quadrants();
    s->setPosition(10, 5);
    // Anchored at its lower-left corner, the picture covers x 10 to 30 and y 5 to 15, so (9, 5) is
    // one pixel outside.
    s->setAnchorPoint({0, 0});
    parent->addChild(s);
    // There is no begin or end around this call: a lone visit opens and closes the target by
    // itself.
    target->visit(s);
    EXPECT_EQ(pixelAt(*target, 11, 14), R);
    EXPECT_EQ(pixelAt(*target, 29, 5), W);
    EXPECT_EQ(pixelAt(*target, 9, 5), CLEAR);
    // Its real ancestors and on-screen place are untouched.
    EXPECT_EQ(s->getParent(), parent.get());
    EXPECT_EQ(s->getPosition(), Vec2(10, 5));

    // A detached node with children, and an invisible one (skipped).
    RefPtr<Node> loose = Node::create();
    RefPtr<Sprite> child = quadrants(4, 4);
    // The 4 × 4 child covers x 33 to 37 and y 23 to 27, away from the first picture, so the two
    // areas simply add up in the percentage below.
    child->setPosition(35, 25);
    loose->addChild(child);
    RefPtr<Sprite> hidden = quadrants(4, 4);
    hidden->setPosition(35, 5);
    hidden->setVisible(false);
    target->begin();
    target->visit(loose);
    target->visit(hidden);
    // Read back before end: the drawing queued so far is in the pixels.
    EXPECT_EQ(pixelAt(*target, 35, 25).a, 255);
    // Of 1200 pixels, 200 belong to the first picture and 16 to the child, which leaves 984 clear,
    // or 82 percent. The hidden sprite takes nothing away.
    EXPECT_FLOAT_EQ(target->getPercentageTransparent(), (40 * 30 - 20 * 10 - 4 * 4) * 100.f / (40 * 30));
    target->end();
    EXPECT_EQ(pixelAt(*target, 35, 25).a, 255);
    EXPECT_EQ(pixelAt(*target, 35, 5), CLEAR);
    EXPECT_EQ(pixelAt(*target, 11, 14), R); // begin keeps what was there
}

TEST_F(RenderTextureTest, TargetsNestAndClearAtOnce) {
    RefPtr<RenderTexture> outer = RenderTexture::create(20, 20);
    RefPtr<RenderTexture> inner = RenderTexture::create(10, 10);
    RefPtr<Sprite> red = Sprite::createWithTexture(render_test::solidTexture(20, 20, kRed));
    red->setAnchorPoint({0, 0});
    outer->beginWithClear(0, 0, 1, 1);
    inner->beginWithClear(0, 1, 0, 1);
    // Must hand drawing back to the outer target, which is still open; otherwise the visit below
    // would land in the wrong place.
    inner->end();
    // The inner target's position is still (0, 0), so just its upper right quarter, pixels 0 to 4
    // on both axes, falls inside the outer one. Pixel (2, 2) turns green and (12, 12) keeps the
    // blue clear colour.
    outer->visit(inner.get()); // the inner target, as a node, centred at its position
    outer->end();
    EXPECT_EQ(pixelAt(*outer, 2, 2), G);
    EXPECT_EQ(pixelAt(*outer, 12, 12), B);

    inner->begin();
    inner->clear(1, 0, 0, 1); // inside begin/end
    inner->end();
    EXPECT_EQ(pixelAt(*inner, 5, 5), R);
    inner->clear(0, 0, 0, 0); // outside
    EXPECT_FLOAT_EQ(inner->getPercentageTransparent(), 100.f);

    // Capturing starts before the stray end, so that the line it logs is caught.
    LogCapture log;
    inner->end(); // unbalanced: ignored with a line
    EXPECT_TRUE(log.contains("end without begin"));
    // A zero or negative side gives a null target, so callers have to test the result.
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(10, -1));
}

// Shows one target twice, through its own sprite and through a plain sprite on its texture. The
// texture's rows run the other way round from a loaded picture's; the target's sprite makes up for
// that and a plain one does not.
TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightAPlainSpriteUpsideDown) {
    RefPtr<RenderTexture> picture = RenderTexture::create(20, 10);
    RefPtr<Sprite> s = quadrants();
    s->setAnchorPoint({0, 0});
    picture->visit(s);

    RefPtr<RenderTexture> screen = RenderTexture::create(40, 40);
    picture->setPosition(20, 20); // the picture is centred on the node's position
    // At (20, 20) the picture covers x 10 to 30 and y 15 to 25, so (11, 24) is near its top-left
    // corner and (29, 16) near its bottom-right one.
    screen->visit(picture.get());
    EXPECT_EQ(pixelAt(*screen, 11, 24), R);
    EXPECT_EQ(pixelAt(*screen, 29, 16), W);

    RefPtr<Sprite> plain = Sprite::createWithTexture(picture->getTexture());
    plain->setPosition(20, 20);
    screen->beginWithClear(0, 0, 0, 0);
    screen->visit(plain);
    screen->end();
    // Same place, rows swapped: the top-left probe, red before, meets the blue quadrant, and the
    // bottom-right one meets green.
    EXPECT_EQ(pixelAt(*screen, 11, 24), B);
    EXPECT_EQ(pixelAt(*screen, 29, 16), G);

    // The sprite can be taken elsewhere and outlive its target.
    RefPtr<Sprite> kept = picture->getSprite();
    kept->removeFromParent();
    picture = nullptr;
    kept->setPosition(20, 20);
    screen->beginWithClear(0, 0, 0, 0);
    screen->visit(kept);
    screen->end();
    EXPECT_EQ(pixelAt(*screen, 11, 24), R);
}

TEST_F(RenderTextureTest, ImagesAreUprightWithStraightAlpha) {
    RefPtr<RenderTexture> target = RenderTexture::create(4, 2);
    // Premultiplying scales each colour by 128/255, so 200, 100, 50 is stored as about 100, 50,
    // 25.
    RefPtr<Sprite> half = Sprite::createWithTexture(render_test::solidTexture(4, 1, {200, 100, 50, 128}));
    half->setAnchorPoint({0, 0});
    half->setPosition(0, 1); // the top row
    target->visit(half);
    std::vector<uint8_t> rows = target->readPixels();
    ASSERT_EQ(rows.size(), 4u * 2 * 4);
    // Read-back: bottom row first, premultiplied as stored.
    EXPECT_EQ(pixelAt(rows, 4, 0, 0), CLEAR);
    EXPECT_TRUE(render_test::near(pixelAt(rows, 4, 0, 1), {100, 50, 25, 128}, 1));
    RefPtr<Image> image = target->newImage();
    ASSERT_TRUE(image);
    const uint8_t* top = image->getData();
    // The image divides by alpha again: 100 × 255 / 128 is 199, not 200, hence the tolerance of 2.
    // Alpha is not scaled and must match exactly.
    EXPECT_NEAR(top[0], 200, 2);
    EXPECT_NEAR(top[1], 100, 2);
    EXPECT_NEAR(top[2], 50, 2);
    EXPECT_EQ(top[3], 128);
    // Skips one row of 4 pixels at 4 bytes each and lands on byte 19, the alpha of the second
    // row's first pixel.
    EXPECT_EQ(image->getData()[4 * 4 + 3], 0); // the bottom row, transparent
}

// Saves a target, loads the file and draws it into a new target, then compares the stored bytes.
// Low alphas are the hard part: they leave few colour levels once premultiplied, so a conversion
// that does not invert exactly would show up.
TEST_F(RenderTextureTest, SavedPngLoadsBackAsTheSamePixels) {
    testing_support::TempDir dir;
    RefPtr<RenderTexture> target = RenderTexture::create(32, 16);
    // Soft edges: every alpha from 0 to 255 in a ramp, over three colours.
    std::vector<uint8_t> ramp(32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &ramp[(y * 32 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(255 - y * 16), p[2] = 90;
            // The pixel index runs from 0 to 511, so halving it gives each alpha to two
            // neighbouring pixels.
            p[3] = static_cast<uint8_t>((y * 32 + x) / 2);
        }
    RefPtr<Sprite> s =
        Sprite::createWithTexture(Texture2D::createWithImage(Image::createFromRGBA(ramp.data(), 32, 16)));
    s->setAnchorPoint({0, 0});
    target->visit(s);
    // The reference is what the target stores, not the ramp: colours under low alpha have already
    // lost precision by now.
    std::vector<uint8_t> original = target->readPixels();

    std::string path = dir.file("handover.png");
    // Whatever the cache held for the path is dropped on save.
    ASSERT_TRUE(render_test::solidImage(2, 2, kWhite)->saveToFile(path));
    // Puts a 2 × 2 white texture in the cache under this path. If it stayed there, a sprite
    // created by path could show it in place of the saved picture.
    RefPtr<Texture2D> stale = TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(target->saveToFile(path));
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(path));
    RefPtr<Image> loaded = Image::createFromFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->hasAlpha());

    // Loaded and drawn again (twice, as hand-overs go): the same bytes.
    for (int round = 0; round < 2; ++round) {
        RefPtr<Sprite> again = Sprite::create(path);
        ASSERT_TRUE(again);
        again->setAnchorPoint({0, 0});
        // With blending off the texels replace what the target holds, so the comparison is about
        // the file's bytes and not about blending.
        again->setBlendFunc(BlendFunc::DISABLE);
        RefPtr<RenderTexture> copy = RenderTexture::create(32, 16);
        copy->visit(again);
        EXPECT_EQ(copy->readPixels(), original) << "round " << round;
        // Overwrites the file with the copy, so the second round loads a picture converted twice
        // and would reveal any drift.
        ASSERT_TRUE(copy->saveToFile(path));
    }

    // JPEG by extension: opaque, close to the straight colours.
    std::string jpeg = dir.file("photo.jpg");
    RefPtr<RenderTexture> opaque = RenderTexture::create(16, 16);
    // A half falls between 127 and 128 in eight bits, and JPEG is lossy as well, so the checks
    // below allow 4 levels.
    opaque->clear(1, 0.5f, 0, 1);
    ASSERT_TRUE(opaque->saveToFile(jpeg));
    RefPtr<Image> photo = Image::createFromFile(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->hasAlpha());
    EXPECT_NEAR(photo->getData()[0], 255, 4);
    EXPECT_NEAR(photo->getData()[1], 128, 4);
    EXPECT_NEAR(photo->getData()[2], 0, 4);
}

TEST_F(RenderTextureTest, PicturesProgramsAndTargetsSurviveALostContext) {
    testing_support::TempDir dir;
    std::string path = dir.file("p.png");
    ASSERT_TRUE(render_test::quadrantImage(20, 10, kRed, kGreen, kBlue, kWhite)->saveToFile(path));
    RefPtr<Sprite> fromFile = Sprite::create(path);
    // No file stands behind this texture, so after the loss its pixels have to come from memory.
    RefPtr<Sprite> fromImage = Sprite::createWithTexture(render_test::solidTexture(4, 4, {10, 20, 30, 255}));
    RefPtr<GLProgram> tinted = GLProgram::createWithSources(GLProgram::standardVertexSource(), R"(#version 300 es
precision highp float;
in vec4 v_color; in vec2 v_texCoord;
uniform sampler2D u_texture; uniform vec4 u_tint;
out vec4 fragColor;
void main() { fragColor = texture(u_texture, v_texCoord) * u_tint; }
)");
    ASSERT_TRUE(tinted);
    // Set once, before the loss. The rebuilt program must receive the value again, or the white
    // sprite would not come out green.
    tinted->setUniformVec4("u_tint", 0, 1, 0, 1);
    RefPtr<Sprite> withProgram = Sprite::createWithTexture(render_test::solidTexture(4, 4, kWhite));
    withProgram->setProgram(tinted);

    RefPtr<RenderTexture> painted =
        RenderTexture::create(40, 20, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    fromFile->setPosition(10, 10);
    painted->visit(fromFile);
    // Copied to main memory while the old context still works, to be compared after the loss.
    std::vector<uint8_t> before = painted->readPixels();

    GLResource::simulateContextLoss();

    // The target's pixels came back; pictures and programs rebuild on their next use.
    EXPECT_EQ(painted->readPixels(), before);
    RefPtr<RenderTexture> check = RenderTexture::create(40, 20);
    // The sprites get separate areas: this one covers x 20 to 40 and y 5 to 15, the other two are
    // 4 × 4 around (5, 15) and (5, 5).
    fromFile->setPosition(30, 10);
    fromImage->setPosition(5, 15);
    withProgram->setPosition(5, 5);
    check->begin();
    check->visit(fromFile);
    check->visit(fromImage);
    check->visit(withProgram);
    check->end();
    EXPECT_EQ(pixelAt(*check, 22, 13), R);
    EXPECT_EQ(pixelAt(*check, 38, 6), W);
    EXPECT_EQ(pixelAt(*check, 5, 15), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(*check, 5, 5), G);
    // And the old target still draws into.
    painted->visit(withProgram);
    EXPECT_EQ(pixelAt(*painted, 5, 5), G);
    // This pixel belongs to the picture drawn before the loss, so the new drawing went on top of
    // the restored content and did not clear it.
    EXPECT_EQ(pixelAt(*painted, 2, 13), R);
}

// Draws off screen in the middle of a director's frame. A target that left its framebuffer,
// viewport or queued drawing behind would spoil that frame, and the screen probes at the end would
// show it.
TEST_F(RenderTextureTest, DrawsFromActionCallbacksSeveralTimesAFrameAndTheScreenIsUnharmed) {
    Director* director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> onScreen = Sprite::createWithTexture(render_test::solidTexture(20, 20, kGreen));
    onScreen->setPosition(60, 40);
    scene->addChild(onScreen);
    RefPtr<RenderTexture> canvas = RenderTexture::create(10, 10);
    canvas->setPosition(5, 5); // drawn on screen too, covering (0, 0)-(10, 10)
    scene->addChild(canvas);
    // One column wide and as tall as the canvas, so each stamp covers 10 of its 100 pixels.
    RefPtr<Sprite> stamp = Sprite::createWithTexture(render_test::solidTexture(1, 10, kRed));
    stamp->setAnchorPoint({0, 0});
    std::vector<float> measured;
    // The lambda holds stamp, canvas and measured by reference, so the frame that runs it must be
    // stepped before this test returns. It runs once, which is why three frames give three
    // measurements and not nine.
    onScreen->runAction(CallFunc::create([&] {
        for (int i = 0; i < 3; ++i) {
            stamp->setPositionX(static_cast<float>(i));
            // begin does not clear, so the stamps in columns 0, 1 and 2 add up and the clear share
            // falls from 90 to 80 to 70 percent.
            canvas->begin();
            canvas->visit(stamp);
            canvas->end();
            measured.push_back(canvas->getPercentageTransparent());
        }
    }));
    director->runWithScene(scene);
    director->stepFrames(3);
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_FLOAT_EQ(measured[0], 90.f);
    EXPECT_FLOAT_EQ(measured[1], 80.f);
    EXPECT_FLOAT_EQ(measured[2], 70.f);
    EXPECT_EQ(render_test::screenPixel(60, 40), G);
    EXPECT_EQ(render_test::screenPixel(1, 1), R);
    // Column 4 was not stamped, so the clear canvas lets the black background through.
    EXPECT_EQ(render_test::screenPixel(4, 1), (Pixel{0, 0, 0, 255}));
}

namespace {
// A subclass as the game makes one (a render texture that adds measurements).
class CountingRenderTexture : public RenderTexture {
public:
    // Construction and initWithSize are separate steps, and an object whose init failed must not
    // be handed out. The RefPtr holds it from the start, so returning null lets go of it. With
    // true as the third argument the target reports a depth and stencil buffer.
    static RefPtr<CountingRenderTexture> create(int w, int h) {
        RefPtr<CountingRenderTexture> rt(new CountingRenderTexture());
        if (!rt->initWithSize(w, h, true)) return nullptr;
        return rt;
    }
};
} // namespace

TEST_F(RenderTextureTest, SubclassesInitialiseLikeCreate) {
    RefPtr<CountingRenderTexture> target = CountingRenderTexture::create(8, 4);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->hasDepthStencil());
    EXPECT_EQ(target->getPercentageTransparent(), 100.f);
    target->clear(1, 0, 0, 1);
    // The far corner of the 8 × 4 target, so the clear reached the whole area.
    EXPECT_EQ(pixelAt(*target, 7, 3), R);
    EXPECT_EQ(CountingRenderTexture::create(0, 4), nullptr);
}

TEST(TransparentPixelCount, OnlyAlphaZeroCountsInWholeBlocksAndInTheTail) {
    // 133 pixels: two blocks of 64 and a tail of 5; colour bytes never count, alpha 1 is not clear.
    std::vector<uint8_t> rgba(133 * 4, 0);
    for (size_t i = 0; i < 133; ++i)
        rgba[i * 4 + 3] = 255;
    // The first and last pixel of each block and of the tail, where a loop that is off by one
    // would miss a pixel or count it twice.
    for (size_t clear : {0, 63, 64, 127, 128, 132})
        rgba[clear * 4 + 3] = 0;
    rgba[5 * 4 + 3] = 1;
    EXPECT_EQ(engine::RenderTexture::countTransparentPixels(rgba.data(), 133), 6u);
    // Exactly one block with no tail, holding the clear pixels 0 and 63.
    EXPECT_EQ(engine::RenderTexture::countTransparentPixels(rgba.data(), 64), 2u);
    EXPECT_EQ(engine::RenderTexture::countTransparentPixels(rgba.data(), 0), 0u);
}
