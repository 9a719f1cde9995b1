#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

// An action that does its work in one update (progress 1) and is then done. Derive and
// override update(); clone (and reverse, where it has one) as usual.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    bool hasInstantAtStart() const override { return true; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// Sets the position.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup by default, which also stops this action).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    bool cleanup_ = true;
};

// Calls a function. The function may stop actions or remove nodes, the target included.
class CallFunc : public ActionInstant {
public:
    // An empty function is refused with a log line (null).
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    std::function<void()> function_;
};

} // namespace engine
