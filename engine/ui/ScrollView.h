#pragma once

#include <deque>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

// A window onto an inner container that the finger drags along the view's direction, with
// inertia after a flick and a bounce back past the edges. The inner container is never smaller
// than the view; the view clips what lies outside it. Children added to the view go into the
// inner container. Widgets inside pass their touches on (see Widget), so a drag that starts
// on a button scrolls the view; once the drag passes a few units the button's press is over.
//
// Percentages: horizontal 0 % is the left edge of the content, 100 % the right; vertical 0 %
// is the top, 100 % the bottom. Timed scrolls advance in the view's updates: the first step
// comes with the next frame, never inside the call.
class ScrollView : public Widget {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    static RefPtr<ScrollView> create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Node* getInnerContainer() const { return inner_.get(); }
    // Grown to the view's size where smaller; the top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    // The view draws no scroll bar; the flag is kept for callers that hide it.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // `attenuated`: slows down towards the end; otherwise constant speed.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0.f, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100.f, seconds, attenuated); }
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0.f, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100.f, seconds, attenuated); }
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToLeft() { jumpToPercentHorizontal(0.f); }
    void jumpToRight() { jumpToPercentHorizontal(100.f); }
    void jumpToTop() { jumpToPercentVertical(0.f); }
    void jumpToBottom() { jumpToPercentVertical(100.f); }
    bool isAutoScrolling() const { return autoScroll_.active; }
    // Timed scrolls, inertia and bounce stop where they are.
    void stopScrolling();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // How far a drag on a child goes before it stops being the child's press.
    static constexpr float kChildPressCancelDistance = 5.f;

protected:
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    // The end of a drag: starts inertia or the bounce back.
    virtual void handleReleaseLogic(Touch* touch);

private:
    struct Glide {
        bool active = false;
        Vec2 from, to;
        float seconds = 0.f;
        float elapsed = 0.f;
        bool attenuated = false;
    };
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    // Lowest and highest allowed inner-container positions.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampToBounds(Vec2 position) const;
    Vec2 positionForPercent(Vec2 percent) const;
    void startGlide(Glide& glide, Vec2 target, float seconds, bool attenuated);
    bool stepGlide(Glide& glide, float dt);
    void moveInner(Vec2 delta);

    RefPtr<Node> inner_;
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = true;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    bool clippingEnabled_ = true;
    bool dragging_ = false;
    Glide autoScroll_;
    Glide bounceBack_;
    Vec2 inertiaVelocity_;
    bool inertiaActive_ = false;
    struct Sample {
        double time;
        Vec2 location;
    };
    std::deque<Sample> samples_;
};

} // namespace engine
