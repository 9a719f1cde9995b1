/*
 * Keeps up to three child sprites, one for each state, and shows at most one at a time. The loads
 * all go through loadSlot, which swaps the sprite of one state; the loads, the press and enabled
 * hooks and the zoom switch all end in updateLook. That method works out visibility, position and
 * scale afresh from the widget's current state, so the pictures can be loaded in any order.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr const char* kTag = "ui";
// Pictures lie below any child the game adds.
constexpr int kPictureZ = -2;
} // namespace

RefPtr<Button> Button::create() { return createAndInit<Button>(); }

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureType type) {
    RefPtr<Button> button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Returns the member itself by reference, so that loadSlot can replace the sprite held there.
RefPtr<Sprite>& Button::slot(Slot s) {
    switch (s) {
    case Slot::Pressed:
        return pressed_;
    case Slot::Disabled:
        return disabled_;
    case Slot::Normal:
        break;
    }
    return normal_;
}

// The old sprite goes before the new one is tried, so an empty path or a failed load leaves the
// slot null instead of keeping the old picture. Only the failed load is logged.
void Button::loadSlot(Slot s, const std::string& path, TextureType type) {
    RefPtr<Sprite>& sprite = slot(s);
    if (sprite) {
        removeChild(sprite.get(), true);
        sprite = nullptr;
    }
    if (path.empty()) {
        updateLook();
        return;
    }
    sprite = type == TextureType::Local ? Sprite::create(path) : Sprite::createWithSpriteFrameName(path);
    if (!sprite) {
        ELOGW(kTag, "button picture %s cannot be loaded", path.c_str());
    } else {
        addChild(sprite.get(), kPictureZ);
        // Must come before updateLook, which derives the position from the content size. Emptying
        // the normal slot leaves the last size in place.
        if (s == Slot::Normal) setContentSize(sprite->getContentSize());
    }
    updateLook();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type) {
    loadSlot(Slot::Normal, normal, type);
    loadSlot(Slot::Pressed, pressed, type);
    loadSlot(Slot::Disabled, disabled, type);
}

void Button::loadTextureNormal(const std::string& path, TextureType type) { loadSlot(Slot::Normal, path, type); }

void Button::loadTexturePressed(const std::string& path, TextureType type) { loadSlot(Slot::Pressed, path, type); }

void Button::loadTextureDisabled(const std::string& path, TextureType type) { loadSlot(Slot::Disabled, path, type); }

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    updateLook();
}

void Button::onPressStateChanged() { updateLook(); }

void Button::onEnabledChanged() { updateLook(); }

void Button::updateLook() {
    Sprite* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isHighlighted() && pressed_)
        shown = pressed_.get();
    Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
    // With the default zoomScale_ of 0.1 a pressed button shows its picture at 1.1; hidden
    // pictures go back to 1. A new zoomScale_ takes effect at the next updateLook.
    float zoom = isEnabled() && isHighlighted() && pressedActionEnabled_ ? 1.f + zoomScale_ : 1.f;
    for (Sprite* sprite : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (!sprite) continue;
        sprite->setVisible(sprite == shown);
        sprite->setPosition(middle);
        sprite->setScale(sprite == shown ? zoom : 1.f);
    }
}

} // namespace engine
