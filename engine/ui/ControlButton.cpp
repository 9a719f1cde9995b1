/*
 * Adds stretched backgrounds and a release action to the plain button. The content size is the one
 * size kept: layoutBackgrounds copies it to both backgrounds and picks the visible one, and it
 * runs after a background, the preferred size, the press state or the enabled state changes. A
 * finished touch passes through the base handler first and then reaches the action.
 */
#include "engine/ui/ControlButton.h"

#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr const char* kTag = "ui";
constexpr float kCapInset = 10.f;
// Below anything the game adds, like the pictures of a plain button.
constexpr int kBackgroundZ = -2;
} // namespace

RefPtr<ControlButton> ControlButton::create(Scale9Sprite* background) {
    if (!background) {
        ELOGW(kTag, "a control button needs a background");
        return nullptr;
    }
    RefPtr<ControlButton> button = createAndInit<ControlButton>();
    if (!button) return nullptr;
    // Without the plain button's zoom: the background itself shows the press.
    button->setPressedActionEnabled(false);
    button->setBackgroundSpriteForState(background, false);
    button->setPreferredSize(background->getPreferredSize());
    return button;
}

// A failed load passes null on to the other create, which logs a second line and returns null.
RefPtr<ControlButton> ControlButton::create(const std::string& backgroundPicture) {
    RefPtr<Scale9Sprite> background =
        Scale9Sprite::create(backgroundPicture, kCapInset, kCapInset, kCapInset, kCapInset);
    if (!background) ELOGW(kTag, "control button picture %s cannot be loaded", backgroundPicture.c_str());
    return create(background.get());
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* background, bool pressed) {
    RefPtr<Scale9Sprite>& slot = pressed ? pressedBackground_ : normalBackground_;
    if (slot) removeChild(slot.get(), true);
    // The slot takes its reference before the background leaves a former parent, so that removal
    // cannot destroy it. A null background just empties the slot.
    slot = background;
    if (slot) {
        if (slot->getParent()) slot->removeFromParent();
        addChild(slot.get(), kBackgroundZ);
    }
    layoutBackgrounds();
}

void ControlButton::setPreferredSize(const Size& size) {
    setContentSize(size);
    layoutBackgrounds();
}

void ControlButton::onTouchEnded(Touch* touch, engine::Event* event) {
    // Read before the base handler runs, so that a highlight change made there cannot hide that
    // the touch ended inside.
    const bool inside = isHighlighted() && isEnabled();
    // Keeps the button alive until this method returns, even if the last outside reference is
    // dropped on the way.
    RefPtr<ControlButton> keep(this);
    Button::onTouchEnded(touch, event);
    if (inside && action_) {
        // The action may remove the button or replace itself.
        Action action = action_;
        action(this, Event::TouchUpInside);
    }
}

void ControlButton::onPressStateChanged() {
    Button::onPressStateChanged();
    layoutBackgrounds();
}

void ControlButton::onEnabledChanged() {
    Button::onEnabledChanged();
    layoutBackgrounds();
}

void ControlButton::layoutBackgrounds() {
    const Size size = getContentSize();
    // False without a pressed background, so the normal one stays visible during a press; a
    // disabled button shows the normal one too.
    const bool pressed = isHighlighted() && isEnabled() && pressedBackground_;
    for (Scale9Sprite* background : {normalBackground_.get(), pressedBackground_.get()}) {
        if (!background) continue;
        background->setPreferredSize(size);
        background->setPosition(size.width / 2, size.height / 2);
        background->setVisible(pressed ? background == pressedBackground_.get()
                                       : background == normalBackground_.get());
    }
}

} // namespace engine
