/*
 * Turns frame times into the progress of timed actions: the duration is checked when set, the
 * elapsed time restarts with each start, and each step hands the resulting fraction to update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.f) {
        ELOGW("Action", "duration %f refused", duration);
        return false;
    }
    duration_ = duration;
    elapsed_ = 0.0;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    // A negative dt counts as 0, so progress does not run backwards.
    elapsed_ += std::max(0.f, dt);
    // Testing isDone() first gives exactly 1 at the end and keeps a zero duration out of the
    // division. With duration 0.5 and steps of 0.25, update() gets 0.5, then 1.
    float progress = isDone() ? 1.f : static_cast<float>(elapsed_ / duration_);
    update(progress);
}

RefPtr<DelayTime> DelayTime::create(float duration) { return createWithDuration<DelayTime>(duration); }

RefPtr<Action> DelayTime::clone() const { return DelayTime::create(duration_); }

RefPtr<Action> DelayTime::reverse() const { return DelayTime::create(duration_); }

} // namespace engine
