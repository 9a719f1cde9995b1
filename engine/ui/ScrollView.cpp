/*
 * Moves an inner container under a fixed view, by finger, by timed glide or by inertia. Touches on
 * the view itself and those passed on by child widgets meet in the same press, move and release
 * handlers. A press stops all motion, moves shift the container and record samples, and a release
 * starts either a bounce back or inertia from those samples. update() then advances one motion at
 * a time, and visit() clips the drawing to the view's rectangle with a stencil.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Share of a drag applied past an edge: the content resists.
constexpr float kOverscrollResistance = 0.5f;
// Inertia: velocity decays by e^(-kInertiaDecay·t) and stops below kInertiaStopSpeed units/s.
constexpr float kInertiaDecay = 3.f;
constexpr float kInertiaStopSpeed = 10.f;
// In units/s; a slower release starts no inertia.
constexpr float kMinFlickSpeed = 50.f;
// Only the last part of a drag sets the flick speed.
constexpr double kVelocityWindow = 0.1;
constexpr float kBounceBackSeconds = 0.3f;

double now() { return Director::getInstance()->getTotalTime(); }
} // namespace

RefPtr<ScrollView> ScrollView::create() { return createAndInit<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    inner_ = Node::create();
    // Calls Node's version on purpose: this class's own addChild() forwards to inner_, which would
    // add the container to itself.
    Node::addChild(inner_.get(), 0, kInvalidTag);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    setInnerContainerPosition(getInnerContainerPosition());
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The container does not exist until init() has created it. Afterwards it is sized again, as a
    // larger view may require it to grow.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size& old = inner_->getContentSize();
    // A fresh container starts with its top at the view's top.
    float top = old.height > 0.f ? inner_->getPositionY() + old.height : view.height;
    // The top edge had to be worked out before this line, which overwrites the old size.
    inner_->setContentSize(grown);
    // Keeps the top edge in place. In a view 100 high, a container growing from height 100 at y 0
    // to 300 has its top at 100 and moves to y -200.
    inner_->setPosition(clampToBounds(Vec2(inner_->getPositionX(), top - grown.height)));
}

// Does not clamp, so a caller can place the container beyond its bounds.
void ScrollView::setInnerContainerPosition(const Vec2& position) { inner_->setPosition(position); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::Horizontal || direction_ == Direction::Both;
}

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::Vertical || direction_ == Direction::Both;
}

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    // A container 300 wide in a view 100 wide may go from -200 to 0. The cap at 0 keeps the
    // minimum from exceeding the maximum, which std::clamp requires.
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::maxPosition() const { return Vec2::ZERO; }

Vec2 ScrollView::clampToBounds(Vec2 p) const {
    Vec2 lo = minPosition(), hi = maxPosition();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

Vec2 ScrollView::positionForPercent(Vec2 percent) const {
    Vec2 lo = minPosition();
    // The vertical part is reversed because y grows upwards: with a lowest y of -200, 0 % gives
    // -200 (the top), 25 % gives -150 and 100 % gives 0.
    return {lo.x * percent.x / 100.f, lo.y * (100.f - percent.y) / 100.f};
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    // The other axis keeps the value it has at the time of the call.
    Vec2 target(positionForPercent({percent, 0.f}).x, getInnerContainerPosition().y);
    startGlide(autoScroll_, target, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    Vec2 target(getInnerContainerPosition().x, positionForPercent({0.f, percent}).y);
    startGlide(autoScroll_, target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    startGlide(autoScroll_, positionForPercent(percent), seconds, attenuated);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopScrolling();
    inner_->setPositionX(positionForPercent({percent, 0.f}).x);
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopScrolling();
    inner_->setPositionY(positionForPercent({0.f, percent}).y);
}

void ScrollView::stopScrolling() {
    autoScroll_.active = false;
    bounceBack_.active = false;
    inertiaActive_ = false;
}

void ScrollView::startGlide(Glide& glide, Vec2 target, float seconds, bool attenuated) {
    // Clears the other motions first, so that no two of them write the position in turn.
    stopScrolling();
    if (seconds <= 0.f) {
        inner_->setPosition(target);
        return;
    }
    glide = Glide{true, inner_->getPosition(), target, seconds, 0.f, attenuated};
}

bool ScrollView::stepGlide(Glide& glide, float dt) {
    glide.elapsed += dt;
    // Tolerates the rounding of summed frame times: 60 steps of 1/60 s end a 1 s glide.
    float t = glide.elapsed + 1e-4f >= glide.seconds ? 1.f : glide.elapsed / glide.seconds;
    // Cubic ease-out: half the time covers 87.5 % of the way.
    float eased = glide.attenuated ? 1.f - std::pow(1.f - t, 3.f) : t;
    // The last step uses the exact target, free of interpolation rounding.
    inner_->setPosition(t >= 1.f ? glide.to : glide.from.lerp(glide.to, eased));
    if (t >= 1.f) glide.active = false;
    return !glide.active;
}

void ScrollView::moveInner(Vec2 delta) {
    if (!scrollsHorizontally()) delta.x = 0.f;
    if (!scrollsVertically()) delta.y = 0.f;
    Vec2 p = inner_->getPosition() + delta;
    if (bounceEnabled_) {
        Vec2 inside = clampToBounds(p);
        // Past an edge the content follows the finger only partly.
        p = inside + (p - inside) * kOverscrollResistance;
        // If the container was already past an edge, the whole step is halved instead. With 0 as
        // the upper bound, moving 10 from -4 gives 6, halved to 3; the next 10 gives 3 + 5 = 8.
        // Halving the position again would shrink the overshoot already there.
        Vec2 old = inner_->getPosition();
        Vec2 oldInside = clampToBounds(old);
        if (old.x != oldInside.x) p.x = old.x + delta.x * kOverscrollResistance;
        if (old.y != oldInside.y) p.y = old.y + delta.y * kOverscrollResistance;
    } else {
        p = clampToBounds(p);
    }
    inner_->setPosition(p);
}

void ScrollView::handlePressLogic(Touch* touch) {
    // The content stops under the finger, and dragging_ keeps update() from moving it until the
    // release.
    stopScrolling();
    dragging_ = true;
    samples_.clear();
    samples_.push_back({now(), touch->getLocation()});
}

void ScrollView::handleMoveLogic(Touch* touch) {
    // Both points are converted before subtracting, so the step is in the view's own units even
    // when the view is scaled or rotated.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    moveInner(delta);
    double t = now();
    samples_.push_back({t, touch->getLocation()});
    // Two samples are kept whatever their age, since the release needs a pair to measure a speed.
    while (samples_.size() > 2 && t - samples_.front().time > kVelocityWindow)
        samples_.pop_front();
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    dragging_ = false;
    Vec2 p = inner_->getPosition();
    // Past an edge the bounce back takes precedence, and the flick is dropped.
    if (p != clampToBounds(p)) {
        startGlide(bounceBack_, clampToBounds(p), kBounceBackSeconds, true);
        return;
    }
    if (!inertiaEnabled_ || samples_.size() < 2) return;
    double t = now();
    const Sample& first = samples_.front();
    // A finger that rested before lifting gives no flick.
    if (t - samples_.back().time > kVelocityWindow) return;
    // At least one frame interval, as samples taken within one frame share the same time and would
    // give a division by zero. 30 units in 0.1 s make 300 units/s, enough for inertia; 3 units
    // make 30, too slow.
    double span = std::max(t - first.time, Director::getInstance()->getAnimationInterval());
    Vec2 travelled = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(first.location);
    Vec2 velocity = travelled / static_cast<float>(span);
    if (!scrollsHorizontally()) velocity.x = 0.f;
    if (!scrollsVertically()) velocity.y = 0.f;
    if (velocity.length() < kMinFlickSpeed) return;
    inertiaVelocity_ = velocity;
    inertiaActive_ = true;
}

void ScrollView::update(float dt) {
    if (dragging_) return;
    if (autoScroll_.active) {
        stepGlide(autoScroll_, dt);
    } else if (bounceBack_.active) {
        stepGlide(bounceBack_, dt);
    } else if (inertiaActive_) {
        Vec2 p = inner_->getPosition() + inertiaVelocity_ * dt;
        Vec2 inside = clampToBounds(p);
        // The exponential makes the decay independent of the frame rate: 500 units/s falls to 10
        // after ln(50) / 3, about 1.3 s, whatever the step.
        inertiaVelocity_ *= std::exp(-kInertiaDecay * dt);
        if (p != inside) {
            // Ran into an edge: overshoot a little with bounce, stop there without.
            inertiaActive_ = false;
            if (bounceEnabled_) {
                // The overshoot is set first, because startGlide() takes the current position as
                // its starting point.
                inner_->setPosition(inside + (p - inside) * kOverscrollResistance);
                startGlide(bounceBack_, inside, kBounceBackSeconds, true);
            } else {
                inner_->setPosition(inside);
            }
            return;
        }
        inner_->setPosition(p);
        if (inertiaVelocity_.length() < kInertiaStopSpeed) inertiaActive_ = false;
    }
}

void ScrollView::onEnter() {
    Widget::onEnter();
    // Without scheduled updates, glides, bounce and inertia would not advance.
    scheduleUpdate();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Widget::onTouchBegan(touch, event);
    if (claimed) handlePressLogic(touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    // Handled like a lift, so that dragging_ is cleared and content left past an edge still
    // returns.
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::Began:
        handlePressLogic(touch);
        break;
    case TouchEventType::Moved:
        // Measured from where the touch began, not from the last move, so many small moves add up.
        // An offset of (3, 4) is exactly 5 and keeps the child's press; (4, 4) ends it.
        if ((touch->getLocation() - touch->getStartLocation()).length() > kChildPressCancelDistance)
            sender->cancelPress();
        handleMoveLogic(touch);
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        handleReleaseLogic(touch);
        break;
    }
}

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // If no stencil layer can be started, the content is drawn unclipped.
    if (!clippingEnabled_ || !renderer.beginStencilLayer(0.f)) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Size& size = getContentSize();
    Vertex quad[4];
    quad[1].x = quad[3].x = size.width;
    quad[2].y = quad[3].y = size.height;
    // The view's rectangle goes into the stencil before the content is drawn. It needs the view's
    // transform applied by hand, as Widget::visit() has not run yet. The layer stays open until
    // the children are drawn, then is closed.
    renderer.drawQuads(DrawState{}, parentTransform * getNodeToParentTransform(), quad, 1);
    renderer.endStencilWrite(false);
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer.endStencilLayer();
}

} // namespace engine
