/*
 * Moves a node along lines, jump arcs and cubic curves. The relative moves add an offset to their
 * start point and shift that start by whatever else moved the node between updates, so several of
 * them can run on one node together. The absolute moves fix their start once, overwrite other
 * movement, and set the exact end position at progress 1. Both kinds share the same jump and curve
 * formulas, which return offsets from the start.
 */
#include "engine/actions/ActionMove.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "Action";

// Zero is accepted and gives a straight move without arcs; a negative count is replaced by 1.
int checkedJumps(int jumps) {
    if (jumps >= 0) return jumps;
    ELOGW(kTag, "jump count %d refused, using 1", jumps);
    return 1;
}

// For the relative moves: shift the start by whatever else moved the node since the last frame.
Vec2 followExternalMoves(Node* target, Vec2& start, const Vec2& previous) {
    // Changes the caller's start in place, so the shift lasts. If a move put the node at x 10 and
    // something else pushed it to 13, a start of 0 becomes 3, and later positions all include that
    // push.
    start += target->getPosition() - previous;
    return start;
}

} // namespace

// --- MoveBy ---

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    auto action = createWithDuration<MoveBy>(duration);
    if (action) action->delta_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal at first, so the first update sees no outside movement unless the node is moved in
    // between.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float time) {
    if (!target_) return;
    Vec2 position = followExternalMoves(target_, start_, previous_) + delta_ * time;
    target_->setPosition(position);
    // Must record the position just set; otherwise the next update would take this action's own
    // movement for an outside one and add it again.
    previous_ = position;
}

RefPtr<Action> MoveBy::clone() const { return MoveBy::create(duration_, delta_); }
RefPtr<Action> MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

// --- MoveTo ---

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    auto action = createWithDuration<MoveTo>(duration);
    if (action) action->end_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float time) {
    if (!target_) return;
    // The end is used directly at 1 because start + (end - start) can miss it by a rounding error.
    target_->setPosition(time == 1.f ? end_ : start_ + (end_ - start_) * time);
}

RefPtr<Action> MoveTo::clone() const { return MoveTo::create(duration_, end_); }

// --- JumpBy ---

Vec2 JumpBy::offsetAt(float time, const Vec2& delta, float height, int jumps) {
    // Progress within the current jump, from 0 up to 1. The parabola 4f(1 - f) is 0 at both ends
    // and 1 in the middle. With 2 jumps, time 0.25 gives f = 0.5 and the full height, while 0.5
    // and 1 give f = 0, back on the line.
    float f = std::fmod(time * static_cast<float>(jumps), 1.f);
    return {delta.x * time, delta.y * time + height * 4.f * f * (1.f - f)};
}

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto action = createWithDuration<JumpBy>(duration);
    if (!action) return nullptr;
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = checkedJumps(jumps);
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float time) {
    if (!target_) return;
    Vec2 position = followExternalMoves(target_, start_, previous_) + offsetAt(time, delta_, height_, jumps_);
    target_->setPosition(position);
    previous_ = position;
}

RefPtr<Action> JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }
// The height keeps its sign, so the way back also arcs in the same direction.
RefPtr<Action> JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

// --- JumpTo ---

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto action = createWithDuration<JumpTo>(duration);
    if (!action) return nullptr;
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = checkedJumps(jumps);
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float time) {
    if (!target_) return;
    if (time == 1.f) {
        target_->setPosition(end_);
        return;
    }
    // The offset is taken from the fixed start, so unlike JumpBy this does not follow outside
    // movement.
    target_->setPosition(start_ + JumpBy::offsetAt(time, end_ - start_, height_, jumps_));
}

RefPtr<Action> JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }

// --- BezierBy ---

Vec2 BezierBy::pointAt(float t, const BezierConfig& c) {
    // The cubic Bezier formula with its first point at the origin, so that point's term drops out.
    // At t = 0.5 the weights are 0.375, 0.375 and 0.125; at t = 1 only endPosition remains.
    float u = 1.f - t;
    return c.controlPoint1 * (3.f * u * u * t) + c.controlPoint2 * (3.f * u * t * t) + c.endPosition * (t * t * t);
}

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    auto action = createWithDuration<BezierBy>(duration);
    if (action) action->config_ = config;
    return action;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float time) {
    if (!target_) return;
    Vec2 position = followExternalMoves(target_, start_, previous_) + pointAt(time, config_);
    target_->setPosition(position);
    previous_ = position;
}

RefPtr<Action> BezierBy::clone() const { return BezierBy::create(duration_, config_); }

RefPtr<Action> BezierBy::reverse() const {
    // The same curve walked back from its end, relative to that end.
    const BezierConfig& c = config_;
    // The control points swap order as well. Points (2,5), (8,5) and end (10,0) become (-2,5),
    // (-8,5) and (-10,0).
    return BezierBy::create(duration_,
                            {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

// --- BezierTo ---

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    auto action = createWithDuration<BezierTo>(duration);
    if (action) action->config_ = config;
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // pointAt() expects offsets, so the absolute points are converted once the start is known.
    // config_ itself stays absolute, which lets clone() and a later start work from another
    // position.
    relative_ = {config_.controlPoint1 - start_, config_.controlPoint2 - start_, config_.endPosition - start_};
}

void BezierTo::update(float time) {
    if (!target_) return;
    target_->setPosition(time == 1.f ? config_.endPosition : start_ + BezierBy::pointAt(time, relative_));
}

RefPtr<Action> BezierTo::clone() const { return BezierTo::create(duration_, config_); }

} // namespace engine
