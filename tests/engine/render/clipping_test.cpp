/*
 * Tests that a ClippingNode shows its children only where its stencil allows, in an off-screen
 * target and on the screen. The fixture sets a clip with a stencil of four different alphas over a
 * larger red square, and the tests probe fixed points for red or for the background. They cover
 * the alpha threshold, inversion, nesting, a moved clip, an absent stencil and a target without a
 * stencil buffer. The probe points depend on the clip sitting at (30, 30), so a change to the
 * fixture's sizes or positions means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;

namespace {

// Targets are cleared to transparent before drawing, so CLEAR at a probe means that nothing was
// drawn there.
const Pixel RED{255, 0, 0, 255}, CLEAR{0, 0, 0, 0};

class ClippingTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(100, 100);
        // The stencil buffer has to be asked for; a target created without one draws the clip's
        // children unclipped, as a later test shows.
        target = RenderTexture::create(60, 60, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
        ASSERT_TRUE(target);
    }
    // A 20 × 20 stencil whose quadrants have alpha 255 (top-left), 140 (top-right), 64
    // (bottom-left) and 0 (bottom-right), centred on the clip's origin.
    RefPtr<Sprite> stencil() {
        return Sprite::createWithTexture(Texture2D::createWithImage(render_test::quadrantImage(
            20, 20, {255, 255, 255, 255}, {255, 255, 255, 140}, {255, 255, 255, 64}, {255, 255, 255, 0})));
    }
    // With the clip at (30, 30) the stencil covers 20..40 and the red content 10..50 both ways,
    // which leaves a ring of content outside the stencil. A null stencil is allowed.
    RefPtr<ClippingNode> clipOverRed(Node* stencilNode, float threshold, bool inverted) {
        RefPtr<ClippingNode> clip = ClippingNode::create(stencilNode);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->setPosition(30, 30);
        RefPtr<Sprite> content = Sprite::createWithTexture(render_test::solidTexture(40, 40, {255, 0, 0, 255}));
        clip->addChild(content);
        return clip;
    }
    std::vector<uint8_t> draw(Node* node) {
        target->beginWithClear(0, 0, 0, 0);
        target->visit(node);
        target->end();
        return target->readPixels();
    }
    RefPtr<RenderTexture> target;
};

// Probe points: each stencil quadrant and outside the stencil (content still there).
struct Shown {
    bool topLeft, topRight, bottomLeft, bottomRight, outside;
};

// `px` must come from the 60 wide fixture target. The point (14, 30) is inside the content but
// left of the stencil, so it turns red only when the clip is inverted.
void expectShown(const std::vector<uint8_t>& px, const Shown& s) {
    auto at = [&](int x, int y) { return pixelAt(px, 60, x, y); };
    EXPECT_EQ(at(25, 35), s.topLeft ? RED : CLEAR) << "top-left";
    EXPECT_EQ(at(35, 35), s.topRight ? RED : CLEAR) << "top-right";
    EXPECT_EQ(at(25, 25), s.bottomLeft ? RED : CLEAR) << "bottom-left";
    EXPECT_EQ(at(35, 25), s.bottomRight ? RED : CLEAR) << "bottom-right";
    EXPECT_EQ(at(14, 30), s.outside ? RED : CLEAR) << "outside the stencil";
}

} // namespace

// A stencil pixel counts when its alpha is above the threshold. In fractions the quadrants are 1,
// 140/255 = 0.55, 64/255 = 0.25 and 0, so 0.5 keeps the top two and 0.9 just the first. At
// threshold 0 the fully transparent quadrant is still left out. Inversion swaps the quadrants and
// adds the area outside the stencil.
TEST_F(ClippingTest, AlphaThresholdAndInversionDecideWhatIsKept) {
    struct Case {
        float threshold;
        bool inverted;
        Shown shown;
    } cases[] = {
        {0.f, false, {true, true, true, false, false}},
        {0.5f, false, {true, true, false, false, false}},
        {0.9f, false, {true, false, false, false, false}},
        {1.f, false, {true, true, true, true, false}}, // no alpha test: the whole quad counts
        {0.f, true, {false, false, false, true, true}},
        {0.5f, true, {false, false, true, true, true}},
        {1.f, true, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << (c.inverted ? " inverted" : ""));
        RefPtr<ClippingNode> clip = clipOverRed(stencil(), c.threshold, c.inverted);
        expectShown(draw(clip), c.shown);
    }
    render_test::savePicture(*target, "clip_inverted_threshold_1");
}

// The outer stencil ends at the clip's origin on its right and covers x 10..30, y 10..50; the
// inner one hangs below the origin and covers x 10..50, y 10..30. Only x and y 10..30 lie in both,
// so (20, 20) is red, while the other three probes miss one stencil or both.
TEST_F(ClippingTest, NestedClipsKeepOnlyTheirOverlap) {
    // Outer: the left half of the content; inner: the bottom half.
    RefPtr<Sprite> left = Sprite::createWithTexture(render_test::solidTexture(20, 40, {255, 255, 255, 255}));
    left->setAnchorPoint({1, 0.5f});
    RefPtr<Sprite> bottom = Sprite::createWithTexture(render_test::solidTexture(40, 20, {255, 255, 255, 255}));
    bottom->setAnchorPoint({0.5f, 1});
    RefPtr<ClippingNode> outer = ClippingNode::create(left);
    outer->setPosition(30, 30);
    RefPtr<ClippingNode> inner = ClippingNode::create(bottom);
    outer->addChild(inner);
    inner->addChild(Sprite::createWithTexture(render_test::solidTexture(40, 40, {255, 0, 0, 255})));
    // A sibling after the inner clip is clipped by the outer one only.
    RefPtr<Sprite> sibling = Sprite::createWithTexture(render_test::solidTexture(4, 4, {255, 0, 0, 255}));
    // This puts the sibling around (25, 45), inside the outer stencil but above the inner one, so
    // it shows only if the outer clip is back in force after the inner one ends.
    sibling->setPosition(-5, 15);
    outer->addChild(sibling);
    std::vector<uint8_t> px = draw(outer);
    EXPECT_EQ(pixelAt(px, 60, 20, 20), RED);
    EXPECT_EQ(pixelAt(px, 60, 40, 20), CLEAR);
    EXPECT_EQ(pixelAt(px, 60, 20, 40), CLEAR);
    EXPECT_EQ(pixelAt(px, 60, 40, 40), CLEAR);
    EXPECT_EQ(pixelAt(px, 60, 25, 45), RED); // sibling: inside the outer clip
    // Drawn after both clips, nothing is clipped any more.
    RefPtr<Node> root = Node::create();
    root->addChild(outer);
    RefPtr<Sprite> after = Sprite::createWithTexture(render_test::solidTexture(60, 4, {255, 0, 0, 255}));
    after->setAnchorPoint({0, 0});
    // The strip covers y 56..60, beyond both stencils, so a clip left switched on would hide it.
    after->setPosition(0, 56);
    root->addChild(after);
    px = draw(root);
    EXPECT_EQ(pixelAt(px, 60, 50, 57), RED);
    EXPECT_EQ(pixelAt(px, 60, 20, 20), RED);
    render_test::savePicture(*target, "clip_nested");
}

// At (40, 40) and half size the stencil covers 35..45, with its top-left quadrant at x 35..40, y
// 40..45. Without a stencil nothing is let through, and inverting that lets everything through.
TEST_F(ClippingTest, StencilFollowsTheClipAndMissingStencilsAreHandled) {
    RefPtr<ClippingNode> clip = clipOverRed(stencil(), 0.f, false);
    clip->setPosition(40, 40);
    clip->setScale(0.5f);
    std::vector<uint8_t> px = draw(clip);
    EXPECT_EQ(pixelAt(px, 60, 37, 42), RED);   // top-left quadrant, scaled about the clip
    EXPECT_EQ(pixelAt(px, 60, 43, 37), CLEAR); // bottom-right: alpha 0
    EXPECT_EQ(pixelAt(px, 60, 25, 35), CLEAR); // where it was before

    RefPtr<ClippingNode> none = clipOverRed(nullptr, 0.f, false);
    // The comma makes the drawing happen before the target is measured.
    EXPECT_FLOAT_EQ((draw(none), target->getPercentageTransparent()), 100.f);
    none->setInverted(true);
    draw(none);
    EXPECT_EQ(pixelAt(*target, 30, 30), RED);
}

TEST_F(ClippingTest, TargetWithoutStencilDrawsUnclippedWithALogLine) {
    RefPtr<RenderTexture> plain = RenderTexture::create(60, 60);
    RefPtr<ClippingNode> clip = clipOverRed(stencil(), 0.f, false);
    LogCapture log;
    plain->visit(clip);
    // This point is in the stencil's fully transparent quadrant, which a working clip would hide,
    // so red proves that the content was drawn unclipped.
    EXPECT_EQ(pixelAt(*plain, 35, 25), RED);
    EXPECT_TRUE(log.contains("no free stencil"));
}

TEST_F(ClippingTest, ClipsOnTheScreenToo) {
    // Replaces the fixture's 100 × 100 view with one the size of the off-screen target, so the
    // same probe points apply.
    render_test::installView(60, 60);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(clipOverRed(stencil(), 0.5f, false));
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    // The screen's background is opaque black, unlike the transparent one of the off-screen
    // target.
    const Pixel BLACK{0, 0, 0, 255};
    EXPECT_EQ(render_test::screenPixel(25, 35), RED);
    EXPECT_EQ(render_test::screenPixel(35, 35), RED);
    EXPECT_EQ(render_test::screenPixel(25, 25), BLACK);
    EXPECT_EQ(render_test::screenPixel(14, 30), BLACK);
    // Nothing leaks into the next frame: a second frame looks the same.
    Director::getInstance()->stepFrame();
    EXPECT_EQ(render_test::screenPixel(35, 25), BLACK);
    EXPECT_EQ(render_test::screenPixel(25, 35), RED);
}
