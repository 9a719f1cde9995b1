#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// Base of the touchable widgets. A widget takes a touch only when it is touch-enabled,
// enabled, visible with all its ancestors, not clipped away by a scroll view around it, and the
// touch falls inside its content rectangle (under its full transform). It then swallows the
// touch and reports began, moved, and either ended (lifted while still pressed, i.e. inside) or
// canceled. Inside a scroll view it also passes its touches on to the view, which scrolls with
// a drag that starts on the widget and then cancels the widget's press.
class Widget : public Node {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static RefPtr<Widget> create();
    bool init() override;

    void addTouchEventListener(TouchEventCallback callback) { touchEventCallback_ = std::move(callback); }

    // Off by default for a plain widget; on for buttons and scroll views.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touches are passed on to a scroll view around the widget (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // A world point inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Visible, and so is every ancestor.
    bool isVisibleOnStage() const;
    // A world point that a clipping scroll view around the widget cuts away.
    bool isClippedAt(const Vec2& worldPoint) const;

    // World locations of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A container (scroll view) hears the touches of the widgets inside it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // The press of the current touch is over: the widget stays un-highlighted until it lifts
    // and reports canceled instead of ended.
    void cancelPress();

    void onEnter() override;

protected:
    // The look of the states; widgets with pictures override them.
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    void reportTouchEvent(TouchEventType type);

private:
    void registerListener();
    void propagate(TouchEventType type, Touch* touch);

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchEventCallback touchEventCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
};

} // namespace engine
