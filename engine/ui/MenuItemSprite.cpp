/*
 * Shows one of up to three child nodes according to the enabled and selected flags kept by the
 * base class. Setting an image goes through replace(), which swaps the child, and each change of
 * image or flag ends in updateImages(), which picks the visible node.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    RefPtr<MenuItemSprite> item = createAndInit<MenuItemSprite>();
    if (!item) return nullptr;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::createWithPicture(const std::string& path, Callback callback) {
    // Three separate sprites, because each is tinted and shown or hidden on its own.
    RefPtr<Sprite> normal = Sprite::create(path);
    RefPtr<Sprite> selected = Sprite::create(path);
    RefPtr<Sprite> disabled = Sprite::create(path);
    if (!normal || !selected || !disabled) {
        ELOGW("ui", "menu item picture %s cannot be loaded", path.c_str());
        return nullptr;
    }
    selected->setColor(Color3B::GRAY);
    disabled->setColor(Color3B::GRAY);
    return create(normal, selected, disabled, std::move(callback));
}

void MenuItemSprite::replace(RefPtr<Node>& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    // The slot takes its reference before the node leaves its old parent, which may have held the
    // only other one.
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image);
    // Clearing the normal image leaves the last size in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image); }

void MenuItemSprite::selected() {
    // The base sets the flag first, since updateImages() reads it.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// Disabled comes before selected: a disabled item without a disabled node shows the normal one,
// even if it is still marked as selected.
void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    // Compares nodes, not slots, so one node used in two slots is still shown when either is
    // chosen.
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

} // namespace engine
