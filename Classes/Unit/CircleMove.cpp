/*
 * Drives a node along a spiral by counting updates instead of using the progress it is given.
 * perStep cuts the total angle and the change of radius into per-frame shares: the angle share
 * when the action is initialised, the radius share when it starts, since only then is the target's
 * distance from the centre known. Each update multiplies both shares by the step count, so
 * startWithTarget has to run first.
 */
#include "Unit/CircleMove.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
constexpr const char* kTag = "CircleMove";
}

RefPtr<CircleMove> CircleMove::create(float duration, const Vec2& centre, float endRadius, float totalDegrees) {
    RefPtr<CircleMove> move(new CircleMove());
    move->initWithDuration(duration, centre, endRadius, totalDegrees);
    return move;
}

// With a duration of 2 s, a frame interval of 1/60 s and 360 degrees the share is 360 / 2 / 60 = 3
// degrees.
float CircleMove::perStep(float whole) const {
    const float interval = static_cast<float>(Director::getInstance()->getAnimationInterval());
    // A zero duration would give infinite steps and a target at NaN: take the whole in one.
    if (getDuration() < interval) return whole;
    return whole / getDuration() * interval;
}

bool CircleMove::initWithDuration(float duration, const Vec2& centre, float endRadius, float totalDegrees) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    centre_ = centre;
    endRadius_ = endRadius;
    totalDegrees_ = totalDegrees;
    stepCount_ = 0;
    angleStep_ = perStep(totalDegrees_);
    return true;
}

RefPtr<Action> CircleMove::clone() const { return create(getDuration(), centre_, endRadius_, totalDegrees_); }

RefPtr<Action> CircleMove::reverse() const {
    ELOGE(kTag, "Assert failed: %s", "reverse() not supported in CircleMove");
    return nullptr;
}

void CircleMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPoint_ = target->getPosition();
    startRadius_ = (centre_ - startPoint_).length();
    stepCount_ = 0;
    radiusStep_ = perStep(endRadius_ - startRadius_);
}

void CircleMove::stop() {
    stepCount_ = 0;
    if (Node* target = getTarget()) startPoint_ = target->getPosition();
    ActionInterval::stop();
}

void CircleMove::update(float) {
    Node* target = getTarget();
    if (!target) return;
    // Counted up before use, so the first update already stands one step along: with a start
    // radius of 100, a radius step of -0.5 and an angle step of 3, it gives radius 99.5 at 3
    // degrees.
    const int n = ++stepCount_;
    const float r = startRadius_ + radiusStep_ * static_cast<float>(n);
    const float degrees = static_cast<float>(n) * angleStep_;
    const float theta = static_cast<float>(degrees * std::numbers::pi / 180.0);
    ELOGD(kTag, "=====angle==%f,%f", degrees, theta);
    target->setPosition(centre_ + Vec2{std::cos(theta) * r, std::sin(theta) * r});
}
