/*
 * Keeps the selected and enabled flags and the callback of one menu choice, and tests whether a
 * world point lies on it.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item = createAndInit<MenuItem>();
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or the whole menu).
    RefPtr<MenuItem> keep(this);
    // A copy is run, as the callback may set another one on this item while it is still executing.
    auto callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The edges count as inside: a width of 100 accepts local x from 0 to 100.
    return local.x >= 0.f && local.x <= size.width && local.y >= 0.f && local.y <= size.height;
}

} // namespace engine
