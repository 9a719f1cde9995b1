#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration. Each frame step adds the frame time and calls update()
// once with the progress (elapsed / duration, 1 on the last step); it is done once the elapsed
// time reaches the duration. The first update comes one frame after the start, so an action of
// n frames' length gets exactly n updates, the last with progress 1.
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
