/*
 * Checks how a Menu lays out its items, picks one under the finger and shows its state. The
 * fixture builds a row of two items whose callbacks append their names to `activated`, so a test
 * reads from that list which item ran and how often. Touches go through the dispatcher to the
 * menu, which tracks the selected item from Began on and activates the one under the finger at the
 * lift.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Two 100 × 50 items 30 apart, the 230-wide row centred on the menu at (320, 480): the left
// item spans x 205..305, the right one 335..435, both y 455..505.
class MenuTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        left = MenuItemSprite::createWithPicture("btn.png", [this](Ref*) { activated.push_back("left"); });
        right = MenuItemSprite::createWithPicture("btn.png", [this](Ref*) { activated.push_back("right"); });
        ASSERT_TRUE(left && right);
        menu = Menu::create({left.get(), right.get()});
        menu->alignItemsHorizontallyWithPadding(30);
        menu->setPosition(320, 480);
        scene->addChild(menu);
    }

    RefPtr<Menu> menu;
    RefPtr<MenuItemSprite> left, right;
    std::vector<std::string> activated;
};

} // namespace

TEST_F(MenuTest, AlignedRowIsCentredOnTheMenu) {
    // The row is 100 + 30 + 100 = 230 wide and runs from -115 to 115, so the centres are at -115 +
    // 50 = -65 and 115 - 50 = 65.
    EXPECT_EQ(left->getPosition(), Vec2(-65, 0));
    EXPECT_EQ(right->getPosition(), Vec2(65, 0));
    EXPECT_EQ(left->convertToWorldSpaceAR(Vec2::ZERO), Vec2(255, 480));
    EXPECT_EQ(right->convertToWorldSpaceAR(Vec2::ZERO), Vec2(385, 480));
    // Scaled items take their scaled width.
    right->setScale(2);
    // Scaling alone does not move the items; the row has to be aligned again. It is now 100 + 30 +
    // 200 = 330 wide and starts at -165: the left centre is at -115, and the right one at -165 +
    // 130 + 100 = 65.
    menu->alignItemsHorizontallyWithPadding(30);
    EXPECT_EQ(left->getPosition(), Vec2(-115, 0));
    EXPECT_EQ(right->getPosition(), Vec2(65, 0));
}

TEST_F(MenuTest, ActivatesTheItemUnderTheLiftedFinger) {
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, Vec2>> touches;
        std::vector<std::string> expected;
    };
    // `between` is in the gap from 305 to 335, on neither item. The cases show two conditions: the
    // touch must begin on some item, and the item under the lift is the one activated, even if it
    // is not the first one touched.
    const Vec2 onLeft(250, 480), onRight(390, 480), between(320, 480);
    const std::vector<Case> cases = {
        {"tap", {{TouchPhase::Began, onLeft}, {TouchPhase::Ended, onLeft}}, {"left"}},
        {"slid off", {{TouchPhase::Began, onLeft}, {TouchPhase::Moved, between}, {TouchPhase::Ended, between}}, {}},
        {"slid to the other",
         {{TouchPhase::Began, onLeft}, {TouchPhase::Moved, onRight}, {TouchPhase::Ended, onRight}},
         {"right"}},
        {"began between",
         {{TouchPhase::Began, between}, {TouchPhase::Moved, onRight}, {TouchPhase::Ended, onRight}},
         {}},
        {"cancelled", {{TouchPhase::Began, onLeft}, {TouchPhase::Cancelled, onLeft}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activated.clear();
        for (const auto& [phase, at] : c.touches)
            touch(phase, at);
        EXPECT_EQ(activated, c.expected);
        // Selection has to be gone after activation, slide-off and cancel alike.
        EXPECT_FALSE(left->isSelected());
        EXPECT_FALSE(right->isSelected());
    }
}

TEST_F(MenuTest, DisabledOrHiddenGetsNothingAndLetsTheTouchThrough) {
    catchTouchesBelow();
    // Gives the menu an ancestor that can be hidden while the menu's own flag stays visible.
    RefPtr<Node> holder = Node::create();
    scene->addChild(holder);
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);

    struct Case {
        const char* what;
        std::function<void(bool)> block;
    };
    const std::vector<Case> cases = {
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"ancestor hidden", [&](bool on) { holder->setVisible(!on); }},
        {"item disabled", [&](bool on) { left->setEnabled(!on); }},
        {"item hidden", [&](bool on) { left->setVisible(!on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activated.clear();
        touchesBelow = 0;
        c.block(true);
        // The tap is on the left item. For the two item cases the menu itself is still active, but
        // with no usable item under the finger it must not claim the touch.
        tap({250, 480});
        EXPECT_TRUE(activated.empty());
        EXPECT_EQ(touchesBelow, 1);
        c.block(false);
        tap({250, 480});
        EXPECT_EQ(activated, std::vector<std::string>{"left"});
        // Still 1 from the blocked tap: the working menu kept the second one from the listener
        // below.
        EXPECT_EQ(touchesBelow, 1);
    }
}

TEST_F(MenuTest, SelectedAndDisabledLooksAreGrey) {
    EXPECT_EQ(left->getNormalImage()->getColor(), Color3B::WHITE);
    // The items were made from a single picture, so the other two looks are that picture tinted
    // grey.
    EXPECT_EQ(left->getSelectedImage()->getColor(), Color3B::GRAY);
    EXPECT_EQ(left->getDisabledImage()->getColor(), Color3B::GRAY);
    EXPECT_TRUE(left->getNormalImage()->isVisible());
    touch(TouchPhase::Began, {250, 480});
    EXPECT_TRUE(left->getSelectedImage()->isVisible());
    EXPECT_FALSE(left->getNormalImage()->isVisible());
    touch(TouchPhase::Ended, {250, 480});
    EXPECT_TRUE(left->getNormalImage()->isVisible());
    // Disabled only after the lift, so the disabled look is checked on an item that is no longer
    // selected.
    left->setEnabled(false);
    EXPECT_TRUE(left->getDisabledImage()->isVisible());

    // Two pictures and no disabled one: disabled shows the normal picture.
    RefPtr<MenuItemSprite> two =
        MenuItemSprite::create(Sprite::create("btn.png"), Sprite::create("btn_down.png"), nullptr);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getContentSize(), Size(100, 50));
    two->setEnabled(false);
    EXPECT_TRUE(two->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ItemMayRemoveTheMenuInItsCallback) {
    left->setCallback([this](Ref*) {
        activated.push_back("left");
        // The menu loses its parent and the fixture's reference while it is still handling the
        // touch. The fixture's `left` keeps the item itself alive during its own callback.
        menu->removeFromParent();
        menu = nullptr;
    });
    tap({250, 480});
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    // The same spot no longer has a menu in the scene, so the list must not grow.
    tap({250, 480});
    EXPECT_EQ(activated.size(), 1u);
}
