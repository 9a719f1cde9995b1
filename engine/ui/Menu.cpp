/*
 * Turns touches into the selection and activation of menu items, and lays the items out in a row
 * or column. Entering the scene registers a touch listener whose callbacks drive two states:
 * Waiting accepts a new touch, Tracking follows the accepted one. Lifting the finger, a cancelled
 * touch, leaving the scene and removing the selected item all clear selected_ and return to
 * Waiting. Hit testing and layout look only at children that are menu items, so other nodes may
 * sit in the menu.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<Menu> Menu::create() { return createAndInit<Menu>(); }

RefPtr<Menu> Menu::create(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> menu = create();
    if (!menu) return nullptr;
    // Null entries are skipped; the rest keep the list's order, which the align methods follow.
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(visible);
    setPosition(visible.width / 2, visible.height / 2);
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // A listener that is still registered is kept, so that re-entering does not add a second one
    // calling the same menu.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    state_ = State::Waiting;
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The selection goes first: with state_ back at Waiting, later moves of the finger are ignored
    // and lifting it activates nothing.
    if (selected_ && selected_.get() == child) {
        selected_ = nullptr;
        state_ = State::Waiting;
    }
    Node::removeChild(child, cleanup);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> result;
    for (const auto& child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) result.push_back(item);
    return result;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto all = items();
    // Starts at minus one padding because the loop adds one per item. Widths 40 and 60 with
    // padding 5 give 105, so the row starts at -52.5 and the centres land at -32.5 and 22.5.
    float width = -padding;
    for (MenuItem* item : all)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2.f;
    for (MenuItem* item : all) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto all = items();
    float height = -padding;
    for (MenuItem* item : all)
        height += item->getContentSize().height * item->getScaleY() + padding;
    // Goes from the top down, so the first child is the highest.
    float y = height / 2.f;
    for (MenuItem* item : all) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

bool Menu::isVisibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    auto all = items();
    // The topmost first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second finger is refused here.
    if (state_ != State::Waiting || !enabled_ || !isVisibleOnStage()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    selected_ = item;
    state_ = State::Tracking;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::Tracking) return;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    // Null when the finger is on no item; state_ stays Tracking, so sliding back onto an item
    // selects it again.
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch*) {
    // The item's callback may drop the last reference to the menu or the item, hence both are held
    // here. The selection and state_ are reset before activate(), so the callback finds the menu
    // ready for a new touch.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selected_;
    selected_ = nullptr;
    state_ = State::Waiting;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    state_ = State::Waiting;
}

} // namespace engine
