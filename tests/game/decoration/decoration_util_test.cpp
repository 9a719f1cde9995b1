/*
 * Exercises a sticker's frame: dragging it, scaling and turning it by the corner handle, closing
 * it, and hiding its frame after a pause. Touches are given in world coordinates while the
 * sticker's position is relative to a raised layer, so the conversion between the two is tested
 * along the way. The tests place a sticker, play touches and read back position, scale, rotation
 * and visibility. Several of them depend on the time since the last lift, so the simulated seconds
 * between touches matter.
 */
#include <cmath>
#include <string>

#include "decoration/DecorationUtil.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

// A 200 × 200 frame at (300, 400) in a decorating layer raised by 100, as the pages place them:
// its centre at world (300, 500), the handle at world (400, 400), the close button at (200, 600).
class DecorationUtilTest : public ToolkitFixture {
protected:
    // The layer's offset of 100 makes world and parent coordinates differ; a sticker that mixed
    // them up would miss its touches or jump.
    void SetUp() override {
        ToolkitFixture::SetUp();
        framePicture = writePicture("frame.png", 40, 40, Color4B{255, 255, 255, 255});
        zoomPicture = writePicture("zoom.png", 40, 40, Color4B{40, 160, 240, 255});
        closePicture = writePicture("close.png", 40, 40, Color4B{240, 60, 60, 255});
        layer = Node::create();
        layer->setPosition(0, 100);
        scene->addChild(layer);
    }
    // The flag is set before addChild, so it already holds when the sticker enters the stage. One
    // frame then runs before the first touch. With ignoreTip the sticker starts without its frame,
    // without it the frame, handle and close button show.
    RefPtr<DecorationUtil> place(bool ignoreTip) {
        RefPtr<DecorationUtil> made = DecorationUtil::create({200, 200}, framePicture, zoomPicture, closePicture);
        EXPECT_TRUE(made);
        if (ignoreTip) made->setIgnoreTip(true);
        made->setPosition(300, 400);
        layer->addChild(made);
        frames(1);
        return made;
    }
    // True only when frame, handle and close button show together, so a false result means that at
    // least one of them is hidden.
    bool frameShown() const {
        return sticker->getFrameSprite()->isVisible() && sticker->getZoomSprite()->isVisible() &&
               sticker->getCloseButton()->isVisible();
    }

    std::string framePicture, zoomPicture, closePicture;
    RefPtr<Node> layer;
    RefPtr<DecorationUtil> sticker;
    const Vec2 centre{300, 500}, handle{400, 400}, closer{200, 600};
};

TEST_F(DecorationUtilTest, DefaultFrameIsAtLeast130OnEachSide) {
    sticker = DecorationUtil::createDefault({100, 200});
    ASSERT_TRUE(sticker);
    // The width of 100 is raised to 130, while the height of 200 is already above the minimum and
    // stays.
    EXPECT_EQ(sticker->getFrameSprite()->getContentSize(), Size(130, 200));
    const Size zoom = sticker->getZoomSprite()->getContentSize();
    // Handle and close button are centred on opposite corners and so reach half their size past
    // the frame. The content size grows by one full handle per axis to take both in.
    EXPECT_EQ(sticker->getContentSize(), Size(130 + zoom.width, 200 + zoom.height));
    EXPECT_EQ(sticker->getZoomSprite()->getPosition(), Vec2(65, -100));
    EXPECT_EQ(sticker->getCloseButton()->getPosition(), Vec2(-65, 100));
}

TEST_F(DecorationUtilTest, DragStaysInsideTheLimitPerAxis) {
    // The limit spans x 200 to 400 and y 300 to 500, and the sticker starts at (300, 400). Each
    // axis is held on its own: a move by (200, 30) would reach (500, 430) and ends at (400, 430).
    // An empty rectangle means no limit.
    struct Case {
        const char* name;
        Rect limit;
        Vec2 by, expected;
    } cases[] = {
        {"inside", {200, 300, 200, 200}, {50, 50}, {350, 450}},
        {"past the right edge only", {200, 300, 200, 200}, {200, 30}, {400, 430}},
        {"past two edges", {200, 300, 200, 200}, {-250, 250}, {200, 500}},
        {"no limit", Rect::ZERO, {200, 250}, {500, 650}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sticker = place(true);
        sticker->setMoveLimitRect(c.limit);
        drag(centre, centre + c.by, 5);
        EXPECT_EQ(sticker->getPosition(), c.expected);
        EXPECT_FALSE(frameShown());
        // Taken off the layer so that the next case's touches meet only its own sticker.
        sticker->removeFromParent();
    }
}

TEST_F(DecorationUtilTest, HandleScalesAndTurnsWithinItsRange) {
    // Distance from the centre to the handle in a corner of the 200 × 200 frame, about 141.4. A
    // handle dragged to this distance gives scale 1.
    const float r = std::sqrt(200.f * 200.f * 0.5f);
    const Vec2 out = (handle - centre).normalized();
    // The scale is the handle's distance divided by r, held between 0.55 and 1.45: 0.4 r gives
    // 0.55, 1.2 r gives 1.2 and 1.6 r gives 1.45. The handle starts at the lower right, so the
    // upper right is a quarter turn anticlockwise, which counts as negative.
    struct Case {
        const char* name;
        Vec2 to;
        float scale, rotation;
    } cases[] = {
        {"0.4 r", centre + out * (0.4f * r), 0.55f, 0.f},
        {"r, a quarter turn anticlockwise", centre + Vec2(100, 100), 1.f, -90.f},
        {"1.2 r, a quarter turn clockwise", centre + Vec2(-100, -100) * 1.2f, 1.2f, 90.f},
        {"1.6 r", centre + out * (1.6f * r), 1.45f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sticker = place(false);
        drag(handle, c.to, 4);
        EXPECT_NEAR(sticker->getScale(), c.scale, 1e-3f);
        EXPECT_NEAR(sticker->getRotation(), c.rotation, 0.05f);
        // Handle and close button are scaled by the inverse, so they keep their size on screen
        // while the sticker changes.
        EXPECT_NEAR(sticker->getZoomSprite()->getScale(), 1.f / c.scale, 1e-3f);
        EXPECT_NEAR(sticker->getCloseButton()->getScale(), 1.f / c.scale, 1e-3f);
        EXPECT_EQ(sticker->getPosition(), Vec2(300, 400));
        sticker->removeFromParent();
    }
}

TEST_F(DecorationUtilTest, HandleOfAStickerThatIgnoresRotationMovesIt) {
    sticker = place(false);
    sticker->ignoreRotation(true);
    // With rotation ignored, a drag of the handle acts like a drag of the body: (300, 400) becomes
    // (340, 380), and the scale stays as it was.
    drag(handle, handle + Vec2(40, -20), 4);
    EXPECT_EQ(sticker->getPosition(), Vec2(340, 380));
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.f);
    EXPECT_FLOAT_EQ(sticker->getRotation(), 0.f);
}

TEST_F(DecorationUtilTest, FrameHidesItself1Point5SecondsAfterTheLift) {
    sticker = place(false);
    EXPECT_TRUE(frameShown());
    seconds(1.6f);
    EXPECT_FALSE(frameShown()) << "the first hide after entering";

    drag(centre, centre + Vec2(20, 0), 2);
    EXPECT_TRUE(frameShown());
    // 1.3 s after the lift is still short of the 1.5 s; the next 0.3 s go past it.
    seconds(1.3f);
    EXPECT_TRUE(frameShown());
    seconds(0.3f);
    EXPECT_FALSE(frameShown());

    // A new touch within the 1.5 s cancels the pending hide.
    drag(centre, centre + Vec2(20, 0), 2);
    seconds(1.f);
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Moved, centre + Vec2(0, 10));
    // Two seconds after the first lift, so the old hide would have fired by now. The wait starts
    // anew with the lift below.
    seconds(1.f);
    EXPECT_TRUE(frameShown());
    touch(TouchPhase::Ended, centre + Vec2(0, 10));
    seconds(1.3f);
    EXPECT_TRUE(frameShown());
    seconds(0.3f);
    EXPECT_FALSE(frameShown());

    // A tap without a move on a showing frame hides it at once.
    drag(centre, centre + Vec2(10, 0), 1);
    EXPECT_TRUE(frameShown());
    tap(centre);
    EXPECT_FALSE(frameShown());
}

TEST_F(DecorationUtilTest, CloseButtonRemovesTheSticker) {
    sticker = place(false);
    int closed = 0;
    sticker->onClose = [&] { ++closed; };
    tap(closer);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sticker->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Gone from the stage: its listener no longer claims touches.
    drag(centre, centre + Vec2(50, 0), 2);
    // The fixture's reference keeps the removed sticker alive, so its position can still be read.
    EXPECT_EQ(sticker->getPosition(), Vec2(300, 400));
}

TEST_F(DecorationUtilTest, HiddenCloseButtonDoesNotClose) {
    sticker = place(true);
    int closed = 0;
    sticker->onClose = [&] { ++closed; };
    tap(closer);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sticker->getParent(), layer.get());
}

TEST_F(DecorationUtilTest, LeavingAndEnteringTheStageKeepsOneListener) {
    sticker = place(true);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Counted with the sticker on the stage, so its own listener is included. Ten rounds of
    // leaving and entering must come back to this number, and the final removal must take exactly
    // one away.
    const size_t listeners = dispatcher->getListenerCount();
    for (int i = 0; i < 10; ++i) {
        sticker->removeFromParentAndCleanup(false);
        frames(1);
        layer->addChild(sticker);
        frames(1);
    }
    EXPECT_EQ(dispatcher->getListenerCount(), listeners);
    drag(centre, centre + Vec2(50, 0), 5);
    EXPECT_EQ(sticker->getPosition(), Vec2(350, 400)) << "moved once per move, not once per listener";
    sticker->removeFromParentAndCleanup(false);
    EXPECT_EQ(dispatcher->getListenerCount(), listeners - 1);
}

TEST_F(DecorationUtilTest, TouchOutsideOrWhileDisabledIsNotClaimed) {
    sticker = place(true);
    // The frame covers world x 200 to 400 and y 400 to 600, so this drag starts and ends outside
    // it.
    drag({600, 900}, {500, 800}, 2);
    EXPECT_EQ(sticker->getPosition(), Vec2(300, 400));
    sticker->setTouchEnable(false);
    drag(centre, centre + Vec2(50, 0), 2);
    EXPECT_EQ(sticker->getPosition(), Vec2(300, 400));
}

} // namespace
