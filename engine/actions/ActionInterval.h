#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration. The manager starts it (startWithTarget) at its first
// step, in the frame after runAction; each step adds the frame time and calls update() once with
// the progress (elapsed / duration, exactly 1 on the last step); it is done once the elapsed time
// reaches the duration. So an action n frames long gets exactly n updates: 1/n first, 1 last.
// Inside sequences and repeats a member that starts exactly on a frame boundary gets its first
// update in the next frame, which keeps the same count.
//
// To write a custom one: derive, call initWithDuration from your own init, override
// startWithTarget (call the base first), update(progress), stop (call the base last), clone and,
// where it has one, reverse.
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const override { return static_cast<float>(elapsed_); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // A negative or non-finite duration is refused with a log line.
    bool initWithDuration(float duration);

protected:
    ActionInterval() = default;
    // For create(): a new T with the duration set, or null when the duration is refused.
    template <typename T> static RefPtr<T> createWithDuration(float duration) {
        RefPtr<T> action(new T());
        if (!action->initWithDuration(duration)) return nullptr;
        return action;
    }

private:
    double elapsed_ = 0.0;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

} // namespace engine
