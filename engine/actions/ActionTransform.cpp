/*
 * Animates a node's scale and rotation over time. create stores the requested values,
 * startWithTarget reads the node's current state into the action, and update computes a value from
 * that start and the progress, where 1 is the end. So startWithTarget has to run before update,
 * and the same action can start again from a new state. The absolute actions overwrite what the
 * node holds, while RotateBy first takes in turns made by others since its last frame.
 */
#include "engine/actions/ActionTransform.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The shortest signed turn from one angle to another, in (-180, 180].
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and drops whole turns, leaving a value between -360
    // and 360 that one correction brings into range. From 350 to 10 gives -340, then 20. A turn of
    // -180 becomes 180, so half turns go the positive way.
    float turn = std::fmod(to - from, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
    return turn;
}

Vec3 anglesOf(const Node* node) { return {node->getRotationX(), node->getRotationY(), node->getRotation()}; }

// The 2D form leaves the x and y angles alone, so another action can turn them meanwhile.
void setAngles(Node* node, const Vec3& angles, bool is3D) {
    if (is3D) {
        node->setRotationX(angles.x);
        node->setRotationY(angles.y);
    }
    node->setRotation(angles.z);
}

} // namespace

// --- ScaleTo ---

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto action = createWithDuration<ScaleTo>(duration);
    if (!action) return nullptr;
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float time) {
    if (!target_) return;
    // Setting the stored end avoids the rounding error that start plus delta could leave.
    if (time == 1.f)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + deltaX_ * time, startY_ + deltaY_ * time);
}

RefPtr<Action> ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

// --- ScaleBy ---

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    auto action = createWithDuration<ScaleBy>(duration);
    if (!action) return nullptr;
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    // The ends must be set before the base call, which derives the deltas from them. With scale 2
    // and factor 1.5, the end is 3 and the delta 1.
    endX_ = target->getScaleX() * factorX_;
    endY_ = target->getScaleY() * factorY_;
    ScaleTo::startWithTarget(target);
}

RefPtr<Action> ScaleBy::clone() const { return ScaleBy::create(duration_, factorX_, factorY_); }

RefPtr<Action> ScaleBy::reverse() const {
    if (factorX_ == 0.f || factorY_ == 0.f) {
        ELOGW("Action", "ScaleBy: a zero factor has no reverse");
        return nullptr;
    }
    return ScaleBy::create(duration_, 1.f / factorX_, 1.f / factorY_);
}

// --- RotateTo ---

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto action = createWithDuration<RotateTo>(duration);
    if (action) action->end_ = {0.f, 0.f, degrees};
    return action;
}

RefPtr<RotateTo> RotateTo::create(float duration, const Vec3& degrees) {
    auto action = createWithDuration<RotateTo>(duration);
    if (!action) return nullptr;
    action->end_ = degrees;
    // clone uses this flag to pick the same form again.
    action->is3D_ = true;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = anglesOf(target);
    delta_ = {shortestTurn(start_.x, end_.x), shortestTurn(start_.y, end_.y), shortestTurn(start_.z, end_.z)};
}

void RotateTo::update(float time) {
    if (!target_) return;
    // The last step lands on the angles asked for, not on a whole turn away from them.
    setAngles(target_, time == 1.f ? end_ : start_ + delta_ * time, is3D_);
}

RefPtr<Action> RotateTo::clone() const {
    return is3D_ ? RotateTo::create(duration_, end_) : RotateTo::create(duration_, end_.z);
}

// --- RotateBy ---

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto action = createWithDuration<RotateBy>(duration);
    if (action) action->delta_ = {0.f, 0.f, degrees};
    return action;
}

RefPtr<RotateBy> RotateBy::create(float duration, const Vec3& degrees) {
    auto action = createWithDuration<RotateBy>(duration);
    if (!action) return nullptr;
    action->delta_ = degrees;
    action->is3D_ = true;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = anglesOf(target);
}

void RotateBy::update(float time) {
    if (!target_) return;
    // Moves the base by whatever others turned since the last frame. With start 10 and delta 90,
    // progress 0.5 sets 55; if something else adds 5, the base becomes 15 and the end 105.
    start_ = start_ + (anglesOf(target_) - previous_);
    Vec3 angles = start_ + delta_ * time;
    setAngles(target_, angles, is3D_);
    // Read back from the node, so that the next difference holds just outside changes.
    previous_ = anglesOf(target_);
}

RefPtr<Action> RotateBy::clone() const {
    return is3D_ ? RotateBy::create(duration_, delta_) : RotateBy::create(duration_, delta_.z);
}

RefPtr<Action> RotateBy::reverse() const {
    return is3D_ ? RotateBy::create(duration_, -delta_) : RotateBy::create(duration_, -delta_.z);
}

} // namespace engine
