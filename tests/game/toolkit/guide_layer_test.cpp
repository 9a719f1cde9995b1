/*
 * Checks the hints of GuideLayer by showing one, running a counted number of frames and reading
 * back the sprite or the layer. The fixture gives each test a fresh layer, and the table tests run
 * all their rows on that one layer, so a row relies on the previous hint being removed or
 * replaced. The main hint is reached through getGuide(), while the flash and the scroll arrows are
 * found as named children. Timed checks assume 60 frames a second.
 */
#include <functional>
#include <string>
#include <vector>

#include "Unit/GuideLayer.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

const std::string kTip = "content/common/tip/";

// Compares texture pointers, so it relies on the cache handing out one texture object per path. A
// null sprite counts as not showing the picture.
bool shows(Sprite* sprite, const std::string& picture) {
    return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(kTip + picture).get();
}

// Counts the direct children with this name. A lookup by name returns a single node and could not
// reveal a leftover duplicate.
int hintSprites(GuideLayer* layer, const std::string& name) {
    int n = 0;
    for (const auto& child : layer->getChildren())
        n += child->getName() == name;
    return n;
}

class GuideLayerTest : public ToolkitFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the scene used below comes from it.
        ToolkitFixture::SetUp();
        guide = GuideLayer::create();
        ASSERT_TRUE(guide);
        scene->addChild(guide, 10);
    }
    // Steps to `seconds` after the show (the show's actions start with the next frame).
    void stepTo(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 1.4 s becomes frame 84. Coming from 0.5 s,
        // which is frame 30, the next line runs the 54 frames between them.
        int frame = static_cast<int>(seconds * 60.f + 0.5f);
        frames(frame - shownFrames);
        shownFrames = frame;
    }

    RefPtr<GuideLayer> guide;
    // Frames already run since the current show. It must go back to 0 with each new show, or
    // stepTo measures from the wrong start.
    int shownFrames = 0;
};

// One repetition of each gesture, sampled between its boundaries, and the start of the next.
TEST_F(GuideLayerTest, GesturesRunTheirTimelineAndRepeatAfterTheDelay) {
    struct Sample {
        // Seconds since the show, not since the previous sample, so a row lists its samples in
        // ascending order. Two samples may share a time.
        float at;
        std::function<void(GuideLayer*)> check;
    };
    struct Case {
        const char* name;
        std::function<void(GuideLayer*)> show;
        const char* picture;
        Vec2 anchor;
        std::vector<Sample> samples;
    };
    // The point is captured by value because the returned check is stored in the table and runs
    // long after this call has ended.
    auto at = [](Vec2 p) {
        return [p](GuideLayer* g) {
            EXPECT_NEAR(g->getGuide()->getPositionX(), p.x, 0.5f);
            EXPECT_NEAR(g->getGuide()->getPositionY(), p.y, 0.5f);
        };
    };
    // Most gestures hide only their sprite in the pause, but the tap hides the layer itself. The
    // two flags are therefore read by separate checks.
    auto hintVisible = [](bool v) { return [v](GuideLayer* g) { EXPECT_EQ(g->getGuide()->isVisible(), v); }; };
    auto layerVisible = [](bool v) { return [v](GuideLayer* g) { EXPECT_EQ(g->isVisible(), v); }; };
    auto rotation = [](float r) { return [r](GuideLayer* g) { EXPECT_NEAR(g->getGuide()->getRotation(), r, 0.5f); }; };
    auto scale = [](float s) { return [s](GuideLayer* g) { EXPECT_NEAR(g->getGuide()->getScale(), s, 0.02f); }; };
    auto opacity = [](int o) { return [o](GuideLayer* g) { EXPECT_NEAR(g->getGuide()->getOpacity(), o, 3); }; };
    auto flashScale = [](float s) {
        return [s](GuideLayer* g) {
            // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
            // using a null child.
            ASSERT_TRUE(g->getChildByName("kick"));
            EXPECT_NEAR(g->getChildByName("kick")->getScale(), s, 0.02f);
        };
    };
    const Vec2 p{300, 400};
    // Samples after a pause show that the next repetition starts from a restored state. For the
    // tap with delay 2, the flash peaks at 3 s and 5 s, the layer is hidden from 6 s to 9 s, and
    // the next peak comes at 9 + 2 + 1 = 12 s.
    const Case cases[] = {
        // T = max(300, 200) × 0.001 + 0.5 = 0.8; one repetition 1 + 0.8 + 0.5 + 3 = 5.3 s.
        {"move",
         [](GuideLayer* g) {
             // The finger waits until 1 s, travels until 1.8 s and rests until 2.3 s. At 1.4 s it
             // is halfway, at (250, 200). One frame covers 300 / 48 = 6.25 units, so the tolerance
             // of 0.5 would expose a slip of a single frame. The second journey runs from 6.3 s to
             // 7.1 s.
             g->showGuideMove({100, 100}, {400, 300}, 1.f);
         },
         "finger.png",
         {0.1f, 0.96f},
         {{0.5f, at({100, 100})},
          {1.4f, at({250, 200})},
          {2.0f, at({400, 300})},
          {2.5f, hintVisible(false)},
          {2.5f, at({100, 100})},
          {5.2f, hintVisible(false)},
          {5.4f, hintVisible(true)},
          {6.2f, at({100, 100})},
          {7.3f, at({400, 300})}}},
        // Delay 2: one repetition lasts 2 + 4 + 3 = 9 s and hides the whole layer in its pause.
        {"tap",
         [p](GuideLayer* g) { g->showGuideTap(p, 2.f); },
         "finger.png",
         {0.1f, 0.9f},
         {{1.9f, flashScale(1.f)},
          {3.0f, flashScale(1.3f)},
          {4.0f, flashScale(1.f)},
          {5.0f, flashScale(1.3f)},
          {6.1f, layerVisible(false)},
          {8.9f, layerVisible(false)},
          {9.1f, layerVisible(true)},
          {12.0f, flashScale(1.3f)}}},
        {"nod up",
         [p](GuideLayer* g) { g->showGuideTapVertical(p, 0.f); },
         "finger.png",
         {0.1f, 0.96f},
         {{1.0f, at(p + Vec2{0, 50})},
          {2.0f, at(p)},
          {3.0f, at(p + Vec2{0, 50})},
          {4.1f, hintVisible(false)},
          {7.1f, hintVisible(true)}}},
        {"nod right",
         [p](GuideLayer* g) { g->showGuideTapHorizonal(p, 0.f); },
         "finger.png",
         {0.1f, 0.96f},
         {{1.0f, at(p + Vec2{50, 0})}, {2.0f, at(p)}, {4.1f, hintVisible(false)}}},
        {"shake",
         [p](GuideLayer* g) { g->showGuideShake(p, 0.f); },
         "shake.png",
         {0.5f, 0.5f},
         {{1.0f, at(p + Vec2{50, 0})},
          {1.0f, rotation(10)},
          {2.0f, at(p - Vec2{50, 0})},
          {2.0f, rotation(-10)},
          {3.0f, at(p)},
          {3.0f, rotation(0)},
          {3.1f, hintVisible(false)},
          {6.1f, hintVisible(true)}}},
        {"rotate right",
         [p](GuideLayer* g) { g->showGuideRotateRight(p, 0.f); },
         "finger.png",
         {0.1f, 0.96f},
         {{1.0f, rotation(30)}, {1.9f, rotation(30)}, {3.0f, rotation(0)}, {4.5f, hintVisible(true)}}},
        {"rotate left",
         [p](GuideLayer* g) { g->showGuideRotateLeft(p, 0.f); },
         "finger.png",
         {0.1f, 0.96f},
         {{1.0f, rotation(-30)}, {3.0f, rotation(0)}}},
        {"mix",
         [p](GuideLayer* g) { g->showGuideMix(p, 0.f); },
         "arrow2.png",
         {0.1f, 0.96f},
         // One repetition: 0.5 + 2 + 1.5 + 2 + 0.1 + 5 = 11.1 s, the fade in from 0 again.
         {{1.0f, scale(0.9f)},
          {2.0f, scale(1.f)},
          {3.0f, scale(0.9f)},
          {5.0f, opacity(255)},
          {6.5f, opacity(0)},
          {11.0f, opacity(0)},
          {11.7f, opacity(255)}}},
        {"picture",
         [p](GuideLayer* g) { g->showGuide(kTip + "kick.png", p, 0.f); },
         "kick.png",
         {0.5f, 0.5f},
         {{1.0f, opacity(200)},
          {2.0f, opacity(255)},
          {3.0f, opacity(200)},
          {4.1f, hintVisible(false)},
          {7.1f, hintVisible(true)}}},
        {"arrow",
         [p](GuideLayer* g) { g->showGuideArrow(p, 1, 0.f); },
         "arrows0.png",
         {0.5f, 0.5f},
         // One repetition: 0.5 + 3.5 + 3 = 7 s.
         {{0.0f, scale(0.f)},
          {0.5f, scale(1.f)},
          {3.9f, scale(1.f)},
          {4.1f, scale(0.f)},
          {6.9f, scale(0.f)},
          {7.5f, scale(1.f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the tap row would follow the move row's frame 438 with frame 114 and
        // ask for -324 frames.
        shownFrames = 0;
        c.show(guide);
        // Stops the whole test when there is no hint, since everything below dereferences it.
        ASSERT_TRUE(guide->getGuide());
        EXPECT_TRUE(shows(guide->getGuide(), c.picture));
        EXPECT_EQ(guide->getGuide()->getAnchorPoint(), c.anchor);
        // Order 0 matters to the tap, whose flash sits at -1 and so is drawn behind the finger.
        EXPECT_EQ(guide->getGuide()->getLocalZOrder(), 0);
        EXPECT_EQ(guide->getGuide()->getParent(), guide.get());
        for (const Sample& s : c.samples) {
            // Nested inside the row's trace, so a failure names both the gesture and the moment.
            SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
            stepTo(s.at);
            s.check(guide);
        }
        // Empties the layer for the next row. The count afterwards also proves that the tap's
        // flash went away with its finger.
        guide->removeGuide();
        EXPECT_EQ(guide->getChildrenCount(), 0u);
    }
}

TEST_F(GuideLayerTest, TapAddsTheFlashBehindTheFingerAndShowingAgainReplacesBoth) {
    guide->showGuideTap({200, 200}, 0.f);
    Node* kick = guide->getChildByName("kick");
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->getLocalZOrder(), -1);
    EXPECT_EQ(kick->getPosition(), Vec2(200, 200));
    EXPECT_EQ(kick->getAnchorPoint(), Vec2(0.5f, 0.5f));

    guide->showGuideTap({300, 300}, 0.f);
    // Lets the new hint's actions run first, so the counts describe a hint in motion and not just
    // the moment of the call.
    frames(10);
    EXPECT_EQ(hintSprites(guide, "kick"), 1);
    EXPECT_EQ(guide->getChildrenCount(), 2u);
    // Looks the flash up again, because the pointer taken earlier belongs to the replaced sprite
    // and may no longer be valid.
    EXPECT_EQ(guide->getChildByName("kick")->getPosition(), Vec2(300, 300));

    // The shake has no flash, so a single child is left and the old flash must not outlive its
    // finger.
    guide->showGuideShake({100, 100}, 0.f);
    EXPECT_EQ(hintSprites(guide, "kick"), 0);
    EXPECT_EQ(guide->getChildrenCount(), 1u);
}

TEST_F(GuideLayerTest, TapDirectionMirrorsTheFingerAboutTheFingertip) {
    guide->showGuideTapDirection({200, 200}, true, 0.f);
    EXPECT_EQ(guide->getGuide()->getScaleX(), 1.f);
    EXPECT_TRUE(guide->getChildByName("kick"));

    guide->showGuideTapDirection({200, 200}, false, 0.f);
    Sprite* finger = guide->getGuide();
    // The mirroring is a negative x scale, which turns the picture about its anchor. The flip flag
    // is expected to stay off.
    EXPECT_EQ(finger->getScaleX(), -1.f);
    EXPECT_FALSE(finger->isFlippedX());
    // The anchor (the fingertip) stays on the point; the picture now lies to its left.
    Rect box = finger->getBoundingBox();
    // With the anchor at 0.1 of the width, a mirrored picture 100 wide would span 110 to 210
    // around the point at 200, where the unmirrored one spans 190 to 290.
    EXPECT_NEAR(box.getMaxX(), 200 + 0.1f * finger->getContentSize().width, 0.5f);
}

TEST_F(GuideLayerTest, ArrowKindChoosesPictureAnchorAndFlip) {
    // Kinds 2 and -2 share a picture and differ in anchor and vertical flip. The kinds 0, 5 and -3
    // all end up with btn_2.png, anchored at its right edge.
    struct Case {
        int kind;
        const char* picture;
        Vec2 anchor;
        bool flippedY;
    } cases[] = {
        {1, "arrows0.png", {0.5f, 0.5f}, false}, {-1, "arrows_1.png", {0.5f, 0.5f}, false},
        {2, "btn_1.png", {0.5f, 0.f}, true},     {-2, "btn_1.png", {0.5f, 1.f}, false},
        {0, "btn_2.png", {1.f, 0.5f}, false},    {5, "btn_2.png", {1.f, 0.5f}, false},
        {-3, "btn_2.png", {1.f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        guide->showGuideArrow({320, 480}, c.kind, 0.f);
        ASSERT_TRUE(guide->getGuide());
        EXPECT_TRUE(shows(guide->getGuide(), c.picture));
        EXPECT_EQ(guide->getGuide()->getAnchorPoint(), c.anchor);
        EXPECT_EQ(guide->getGuide()->isFlippedY(), c.flippedY);
        // No frame has run yet, so the arrow is still at the zero scale from which it grows.
        EXPECT_EQ(guide->getGuide()->getScale(), 0.f);
        // Nothing is removed between rows, so a count of 1 shows that each arrow replaced the one
        // before it.
        EXPECT_EQ(guide->getChildrenCount(), 1u);
    }
}

TEST_F(GuideLayerTest, ScrollArrowsLiveBesideTheOtherHints) {
    guide->showGuideMove({100, 100}, {200, 100}, 0.f);
    Sprite* finger = guide->getGuide();
    guide->showGuideScrollHorizonal({320, 480}, 0.f);
    // The scroll arrows do not become the main hint: getGuide() still returns the finger shown
    // before them.
    EXPECT_EQ(guide->getGuide(), finger);
    // The string must match the name the layer gives the child, spelling included, or the lookup
    // finds nothing.
    Node* left = guide->getChildByName("leftArraw");
    Node* right = guide->getChildByName("rightArraw");
    ASSERT_TRUE(left && right);
    // Each arrow starts 30 units from the given point, at 320 - 30 and 320 + 30, and moves 50
    // further out within the first second.
    EXPECT_EQ(left->getPosition(), Vec2(290, 480));
    EXPECT_EQ(right->getPosition(), Vec2(350, 480));
    EXPECT_EQ(left->getAnchorPoint(), Vec2(1.f, 0.5f));
    EXPECT_EQ(right->getScaleX(), -1.f);

    seconds(1.f);
    EXPECT_NEAR(left->getPositionX(), 240, 0.5f);
    EXPECT_NEAR(left->getScale(), 1.1f, 0.01f);
    EXPECT_NEAR(right->getPositionX(), 400, 0.5f);
    // The right arrow is mirrored by its negative x scale, so growing by a tenth takes it from -1
    // to -1.1.
    EXPECT_NEAR(right->getScaleX(), -1.1f, 0.01f);
    seconds(3.1f);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());

    // Another hint replaces the finger, not the arrows; a second scroll hint replaces the arrows.
    guide->showGuideTap({100, 100}, 0.f);
    EXPECT_EQ(hintSprites(guide, "leftArraw"), 1);
    guide->showGuideScrollHorizonal({100, 480}, 0.f);
    EXPECT_EQ(hintSprites(guide, "leftArraw"), 1);
    EXPECT_EQ(hintSprites(guide, "rightArraw"), 1);
    EXPECT_EQ(guide->getChildByName("leftArraw")->getPosition(), Vec2(70, 480));

    // One call clears both groups, the main hint with its flash and the scroll arrows.
    guide->removeGuide();
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    EXPECT_EQ(guide->getGuide(), nullptr);
}

TEST_F(GuideLayerTest, RemoveGuideWithoutHintOnlyLeavesItEmpty) {
    guide->removeGuide();
    guide->removeGuide();
    EXPECT_EQ(guide->getGuide(), nullptr);
    EXPECT_TRUE(guide->isVisible());
    // Nothing is checked after these frames. They only have to run without trouble on the empty
    // layer.
    frames(5);
}

// The tap hint hides the whole layer in its pause; removing or replacing it then must not leave
// the layer hidden for good.
TEST_F(GuideLayerTest, LeavingTheTapHintInItsPauseShowsTheLayerAgain) {
    struct Case {
        const char* name;
        std::function<void(GuideLayer*)> next;
    } cases[] = {
        {"remove", [](GuideLayer* g) { g->removeGuide(); }},
        {"move",
         [](GuideLayer* g) {
             g->showGuideMove({100, 100}, {300, 100}, 0.f);
         }},
        {"picture",
         [](GuideLayer* g) {
             g->showGuide(kTip + "shake.png", {100, 100}, 0.f);
         }},
        {"scroll",
         [](GuideLayer* g) {
             g->showGuideScrollHorizonal({100, 100}, 0.f);
         }},
        {"tap",
         [](GuideLayer* g) {
             // The delay of 5 s keeps this second tap waiting when the layer is checked 4 s later.
             // With no delay its own pause would begin at just that moment.
             g->showGuideTap({100, 100}, 5.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide->removeGuide();
        guide->showGuideTap({200, 200}, 0.f);
        // With no delay the gesture lasts 4 s and the pause 3 s, so 5 s falls inside the pause.
        // The ASSERT below confirms this before the next hint is tried.
        seconds(5.f);
        ASSERT_FALSE(guide->isVisible());
        c.next(guide);
        EXPECT_TRUE(guide->isVisible());
        seconds(4.f);
        EXPECT_TRUE(guide->isVisible());
    }
}

TEST_F(GuideLayerTest, MissingPictureShowsNothingAndLogs) {
    // A valid hint comes first, so the empty layer below shows that a failed show still removes
    // its predecessor.
    guide->showGuideMove({100, 100}, {300, 100}, 0.f);
    // Has to exist before the failing call, or the message would be logged with nobody listening.
    LogCapture log;
    guide->showGuide("content/common/tip/none.png", {100, 100}, 0.f);
    EXPECT_EQ(guide->getGuide(), nullptr);
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("content/common/tip/none.png"));
    frames(10);
}

TEST_F(GuideLayerTest, Screenshot) {
    guide->showGuideTap({160, 700}, 0.f);
    guide->showGuideScrollHorizonal({320, 200}, 0.f);
    seconds(1.f);
    screenshot("guide_tap_and_scroll");
    guide->showGuideMove({100, 500}, {500, 500}, 0.f);
    // With no delay, 400 units take 400 × 0.001 + 0.5 = 0.9 s, so the finger is two thirds of the
    // way. The scroll arrows are still on the layer too.
    seconds(0.6f);
    screenshot("guide_move");
    guide->showGuideArrow({500, 800}, 2, 0.f);
    // Just past the half second the arrow needs to reach full size.
    seconds(0.6f);
    screenshot("guide_arrow_kind2");
}

} // namespace
