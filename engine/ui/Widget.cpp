/*
 * Turns the touches from a one-by-one listener into a pressed state and reports to a callback. A
 * began touch is tested once for acceptance, moves keep the highlight in step with whether the
 * finger is inside, and the end reads the highlight to choose between ended and canceled. Each
 * step goes to the surrounding widgets before the widget's own callback, so a container can cancel
 * the press before the result is reported.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {

RefPtr<Widget> Widget::create() { return createAndInit<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        listener_ = nullptr;
    }
}

void Widget::registerListener() {
    // After a cleanup listener_ may still be set but no longer registered, so a new one is made.
    // One still registered is kept, or touches would arrive twice.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The lambdas hold a plain this: the widget owns the listener, so a counted reference would
    // form a cycle and keep both alive.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup (removal from a parent) drops the listener; a widget added again needs it back.
    if (touchEnabled_) registerListener();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Set directly and not through setHighlighted, so subclasses hear only onEnabledChanged for
    // this change.
    if (!enabled) highlighted_ = false;
    onEnabledChanged();
}

void Widget::setHighlighted(bool highlighted) {
    // After cancelPress, a move back over the widget asks for the highlight again; this turns the
    // request down until the touch is over.
    if (pressCancelled_) highlighted = false;
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // Local coordinates run from 0 to the size, edges included: a widget 100 wide takes x = 100
    // but not 100.5.
    return local.x >= 0.f && local.x <= size.width && local.y >= 0.f && local.y <= size.height;
}

bool Widget::isVisibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isClippedAt(const Vec2& worldPoint) const {
    // The walk starts at the parent, so a scroll view's own clipping doesn't count against itself.
    // With nested scroll views the point has to lie inside each one that clips.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(n);
        if (view && view->isClippingEnabled() && !view->hitTest(worldPoint)) return true;
    }
    return false;
}

void Widget::reportTouchEvent(TouchEventType type) {
    if (!touchEventCallback_) return;
    // The callback may remove this widget or replace itself.
    RefPtr<Widget> keep(this);
    // Calling a copy lets the callback install another one without destroying the function that is
    // still running.
    auto callback = touchEventCallback_;
    callback(this, type);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    // Only the nearest widget ancestor is told. A plain one calls propagate in turn, so the touch
    // climbs widget by widget until one handles it differently or has propagation switched off.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(n)) {
            widget->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass the touch further out, to a scroll view that may hold them.
    (void)sender;
    propagate(type, touch);
}

void Widget::cancelPress() {
    pressCancelled_ = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !enabled_ || !isVisibleOnStage()) return false;
    Vec2 location = touch->getLocation();
    if (!hitTest(location) || isClippedAt(location)) return false;
    touchBeganPosition_ = touchMovePosition_ = location;
    // Cleared before the highlight is set, because setHighlighted would turn true into false while
    // the flag stands.
    pressCancelled_ = false;
    setHighlighted(true);
    // An ancestor or the callback may remove the widget, and its members are still used after
    // propagate returns.
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::Began, touch);
    reportTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    setHighlighted(hitTest(touchMovePosition_));
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::Moved, touch);
    reportTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::Ended, touch);
    // Read after propagate, which may have cancelled the press, and before the highlight is
    // cleared. enabled_ is tested as well, since moves set the highlight without looking at it.
    bool pressed = highlighted_ && enabled_;
    setHighlighted(false);
    pressCancelled_ = false;
    reportTouchEvent(pressed ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::Canceled, touch);
    setHighlighted(false);
    pressCancelled_ = false;
    reportTouchEvent(TouchEventType::Canceled);
}

} // namespace engine
