/*
 * Checks how a Button turns raw touches into Began, Moved, Ended and Canceled events, and which
 * picture it shows meanwhile. The fixture places one button in the running scene and attaches a
 * log to it; tests send touches through the dispatcher and compare the log with the expected
 * sequence. The table tests reuse the same button for their cases, so they clear the log and undo
 * or overwrite the button's state each time.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using Type = Widget::TouchEventType;

namespace {

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // All three states share one picture here, as most tests look at events;
        // PicturesPerStateAndZoomOnPress makes a button with three different ones.
        button = Button::create("btn.png", "btn.png", "btn.png");
        ASSERT_TRUE(button);
        // 100 × 50 centred at (320, 480): x 270..370, y 455..505.
        button->setPosition(320, 480);
        scene->addChild(button);
        events.attach(button);
    }

    RefPtr<Button> button;
    EventLog events;
};

} // namespace

TEST_F(ButtonTest, EndedOnlyWhenLiftedInside) {
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, Vec2>> touches;
        std::vector<Type> expected;
    };
    // The button spans x 270..370, so 300 and 360 are inside and 500 is outside. Two different
    // inside points show that the lift need not be where the press began.
    const Vec2 inside(300, 480), alsoInside(360, 500), outside(500, 480);
    const std::vector<Case> cases = {
        {"tap inside", {{TouchPhase::Began, inside}, {TouchPhase::Ended, inside}}, {Type::Began, Type::Ended}},
        {"lifted outside",
         {{TouchPhase::Began, inside}, {TouchPhase::Moved, outside}, {TouchPhase::Ended, outside}},
         {Type::Began, Type::Moved, Type::Canceled}},
        {"out and back in",
         {{TouchPhase::Began, inside},
          {TouchPhase::Moved, outside},
          {TouchPhase::Moved, alsoInside},
          {TouchPhase::Ended, alsoInside}},
         {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
        {"cancelled by the system",
         {{TouchPhase::Began, inside}, {TouchPhase::Cancelled, inside}},
         {Type::Began, Type::Canceled}},
        {"began outside", {{TouchPhase::Began, outside}, {TouchPhase::Moved, inside}, {TouchPhase::Ended, inside}}, {}},
        // Edges count as inside.
        {"on the corner",
         {{TouchPhase::Began, {270, 455}}, {TouchPhase::Ended, {370, 505}}},
         {Type::Began, Type::Ended}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.types.clear();
        for (const auto& [phase, at] : c.touches)
            touch(phase, at);
        EXPECT_EQ(events.types, c.expected);
        // However the touch ended, the button must not stay highlighted, or the next case would
        // start from a pressed look.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, DisabledHiddenOrUnderHiddenParentGetsNothingAndLetsTheTouchThrough) {
    catchTouchesBelow();

    // The extra node lets the "hidden parent" case hide an ancestor while the button's own visible
    // flag stays true.
    RefPtr<Node> parent = Node::create();
    scene->addChild(parent);
    button->removeFromParentAndCleanup(false);
    parent->addChild(button);

    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const std::vector<Case> cases = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"invisible", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"hidden parent", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); }},
        {"touch disabled", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.types.clear();
        touchesBelow = 0;
        // A blocked button must do two things: report nothing, and leave the touch to the listener
        // below, which raises touchesBelow from 0 to 1.
        c.block();
        tap({320, 480});
        EXPECT_TRUE(events.types.empty());
        EXPECT_EQ(touchesBelow, 1);
        // Unblocking shows the state is reversible and also keeps one case's block from leaking
        // into the next.
        c.unblock();
        tap({320, 480});
        EXPECT_EQ(events.types, (std::vector<Type>{Type::Began, Type::Ended}));
        // The button swallowed it.
        EXPECT_EQ(touchesBelow, 1);
    }
}

// The lift is inside the button, yet the press closes with Canceled rather than Ended. The
// listener has already seen Began, so it still gets a closing event.
TEST_F(ButtonTest, DisabledDuringPressReportsCanceled) {
    touch(TouchPhase::Began, {320, 480});
    button->setEnabled(false);
    touch(TouchPhase::Ended, {320, 480});
    EXPECT_EQ(events.types, (std::vector<Type>{Type::Began, Type::Canceled}));
}

TEST_F(ButtonTest, HitTestFollowsTheTransform) {
    struct Case {
        const char* what;
        float scale;
        float rotation;
        Vec2 point;
        bool hit;
    };
    // At scale 2 the button spans x 220..420 and y 430..530, so x 380 hits and y 540 misses.
    // Turned by 90 degrees at scale 1 it spans x 295..345 and y 430..530, so y 520 hits and x 360
    // misses.
    const std::vector<Case> cases = {
        {"plain, outside the width", 1, 0, {380, 480}, false},
        {"scaled 2: the wider rect", 2, 0, {380, 480}, true},
        {"scaled 2, above the taller rect", 2, 0, {320, 540}, false},
        {"turned 90: tall now", 1, 90, {320, 520}, true},
        {"turned 90: no longer wide", 1, 90, {360, 480}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set in each case because the button keeps the transform of the case
        // before.
        button->setScale(c.scale);
        button->setRotation(c.rotation);
        EXPECT_EQ(button->hitTest(c.point), c.hit);
        events.types.clear();
        // The dispatcher has to agree with the direct hitTest call: a hit logs something, a miss
        // logs nothing.
        tap(c.point);
        EXPECT_EQ(!events.types.empty(), c.hit);
    }
}

TEST_F(ButtonTest, PicturesPerStateAndZoomOnPress) {
    RefPtr<Button> full = Button::create("btn.png", "btn_down.png", "btn_off.png");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getContentSize(), Size(100, 50));
    // Spans x 50..150 and y 75..125, well clear of the fixture's button, so these touches reach
    // only this one.
    full->setPosition(100, 100);
    scene->addChild(full);

    touch(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(full->getRendererClicked()->isVisible());
    EXPECT_FALSE(full->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(full->getRendererClicked()->getScale(), 1.1f);
    touch(TouchPhase::Ended, {100, 100});
    // No frame is stepped between touch and check, so the swap and the zoom must take effect at
    // once.
    EXPECT_TRUE(full->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(full->getRendererNormal()->getScale(), 1.f);

    full->setEnabled(false);
    EXPECT_TRUE(full->getRendererDisabled()->isVisible());
    EXPECT_FALSE(full->getRendererNormal()->isVisible());

    // Normal picture only: pressing zooms it, unless zooming is off.
    button->loadTextures("btn.png", "", "");
    EXPECT_FALSE(button->getRendererClicked());
    touch(TouchPhase::Began, {320, 480});
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.1f);
    // Ends the first press, so that the one after the switch starts from the unpressed look.
    touch(TouchPhase::Ended, {320, 480});
    button->setPressedActionEnabled(false);
    touch(TouchPhase::Began, {320, 480});
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f);
    touch(TouchPhase::Ended, {320, 480});
}

TEST_F(ButtonTest, ChildrenAndMissingPictures) {
    RefPtr<Sprite> content = Sprite::create("btn_down.png");
    ASSERT_TRUE(content);
    content->setName("content");
    button->addChild(content);
    EXPECT_EQ(button->getChildByName("content"), content.get());
    // Drawn above the pictures.
    EXPECT_GT(content->getLocalZOrder(), button->getRendererNormal()->getLocalZOrder());

    // The capture has to exist before the button is created, since the message is logged during
    // creation.
    LogCapture log;
    RefPtr<Button> broken = Button::create("missing.png");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(log.contains("missing.png"));
    // A missing picture still yields a button, but with no renderer and an empty size.
    // ControlButton differs: its create returns null.
    EXPECT_FALSE(broken->getRendererNormal());
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
}

TEST_F(ButtonTest, ReaddedButtonStillTakesTouches) {
    // The fixture's own reference keeps the button alive while it has no parent. The exact list
    // also rules out a listener registered twice, which would log four events instead of two.
    button->removeFromParent();
    scene->addChild(button);
    tap({320, 480});
    EXPECT_EQ(events.types, (std::vector<Type>{Type::Began, Type::Ended}));
}
