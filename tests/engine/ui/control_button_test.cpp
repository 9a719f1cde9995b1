/*
 * Checks the size of a ControlButton's background and when its action runs. The fixture stretches
 * a 40 × 40 picture to 64 × 64 and counts calls in `actions`; the tests then drag or tap across
 * the button's edge and compare the count.
 */
#include <gtest/gtest.h>

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ControlButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Written before create, which needs the picture to return a button at all.
        writePicture("close.png", 40, 40);
        button = ControlButton::create("close.png");
        ASSERT_TRUE(button);
        button->setPreferredSize(Size(64, 64));
        // 64 × 64 centred at (320, 480): x 288..352, y 448..512.
        button->setPosition(320, 480);
        scene->addChild(button);
        button->setTouchUpInsideAction([this](Ref* sender, ControlButton::Event) {
            EXPECT_EQ(sender, button.get());
            ++actions;
        });
    }

    RefPtr<ControlButton> button;
    int actions = 0;
};

} // namespace

TEST_F(ControlButtonTest, TheBackgroundFillsThePreferredSize) {
    EXPECT_EQ(button->getContentSize(), Size(64, 64));
    ASSERT_TRUE(button->getBackgroundSprite());
    EXPECT_EQ(button->getBackgroundSprite()->getPreferredSize(), Size(64, 64));
    // The background is centred in the control: half of 64 is 32.
    EXPECT_EQ(button->getBackgroundSprite()->getPosition(), Vec2(32, 32));
    EXPECT_FALSE(ControlButton::create("missing.png")) << "no background, no button";
}

TEST_F(ControlButtonTest, TheActionHearsOnlyATouchReleasedInside) {
    struct Case {
        const char* what;
        Vec2 from, to;
        bool enabled;
        int expected;
    } cases[] = {
        {"tap inside", {320, 480}, {320, 480}, true, 1},
        {"dragged out before release", {320, 480}, {500, 480}, true, 0},
        {"begun outside", {500, 480}, {320, 480}, true, 0},
        {"disabled", {320, 480}, {320, 480}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actions = 0;
        button->setEnabled(c.enabled);
        // Three moves per drag. Going out, they land on x 380, 440 and 500, all beyond the right
        // edge at 352; coming in, only the last one, at 320, is inside.
        drag(c.from, c.to, 3);
        EXPECT_EQ(actions, c.expected);
    }
}

TEST_F(ControlButtonTest, TheActionMayRemoveTheButton) {
    // Replaces the action from SetUp; if both ran, the count would be 2. Dropping the parent's and
    // the fixture's references inside the callback checks that the button gets through the rest of
    // its touch handling while being let go.
    button->setTouchUpInsideAction([this](Ref*, ControlButton::Event) {
        ++actions;
        button->removeFromParent();
        button = nullptr;
    });
    tap(Vec2(320, 480));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button);
}
