#pragma once

#include <concepts>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

using FiniteTimeActionList = std::vector<RefPtr<FiniteTimeAction>>;

// Runs its members one after another. Each member starts when the one before it ends, in the
// same frame; instant members run in the frame their moment falls in (several in one update if
// they are adjacent), exactly once. Stopping the sequence stops the running member, and no
// later member runs.
class Sequence : public ActionInterval {
public:
    // Null (with a log line) for an empty list or a null member.
    static RefPtr<Sequence> create(FiniteTimeActionList actions);
    template <std::convertible_to<RefPtr<FiniteTimeAction>>... Rest>
    static RefPtr<Sequence> create(RefPtr<FiniteTimeAction> first, Rest... rest) {
        return create(FiniteTimeActionList{std::move(first), RefPtr<FiniteTimeAction>(std::move(rest))...});
    }

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    bool hasInstantAtStart() const override;
    RefPtr<Action> clone() const override;
    // The reversed members in reverse order; null when a member has no reverse.
    RefPtr<Action> reverse() const override;

private:
    FiniteTimeActionList actions_;
    std::vector<double> begins_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its members together; it lasts as long as its longest member. A member that ends
// earlier is stopped when it ends.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(FiniteTimeActionList actions);
    template <std::convertible_to<RefPtr<FiniteTimeAction>>... Rest>
    static RefPtr<Spawn> create(RefPtr<FiniteTimeAction> first, Rest... rest) {
        return create(FiniteTimeActionList{std::move(first), RefPtr<FiniteTimeAction>(std::move(rest))...});
    }

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    bool hasInstantAtStart() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    FiniteTimeActionList actions_;
    std::vector<bool> finished_;
    bool firstUpdate_ = true;
};

// Runs an action `times` times; each run starts on the target afresh when the one before ends.
class Repeat : public ActionInterval {
public:
    // Null (with a log line) for a null action or fewer than one run.
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    bool hasInstantAtStart() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    void restartInner();

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 1;
    unsigned int run_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again, never done. Each run starts on the target afresh when the
// one before ends; time left over from the frame it ended in carries into the next run (a run
// shorter than a frame may run several times in one frame). An instant action runs once per
// frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs an action on another node, as a member of this one's sequence or spawn.
class TargetedAction : public ActionInterval {
public:
    static RefPtr<TargetedAction> create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    bool hasInstantAtStart() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    Node* getForcedTarget() const { return forced_.get(); }

private:
    RefPtr<Node> forced_;
    RefPtr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

// Steps an action with the frame time multiplied by a speed (which can change while it runs).
class Speed : public Action {
public:
    // Null (with a log line) for a null action or a negative speed.
    static RefPtr<Speed> create(Action* action, float speed);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed);
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    float speed_ = 1.f;
};

} // namespace engine
