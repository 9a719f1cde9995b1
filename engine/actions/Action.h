#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Base of every action. The action manager starts an action on its target at the first frame
// it runs (never inside runAction), then steps it once per frame until isDone(), then stops it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual RefPtr<Action> clone() const = 0;
    // The reverse where the action has one, otherwise null.
    virtual RefPtr<Action> reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    // Also called when the action is removed before it is done; clears the target.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Called once per frame with the frame time.
    virtual void step(float dt);
    // The action's progress, 0 to 1 (eases may go beyond either end).
    virtual void update(float time);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // True between startWithTarget and stop: composites test it after every call into a child,
    // because a callback may stop the whole tree.
    bool isRunning() const { return target_ != nullptr; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length: the members of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    // Times closer than this (seconds) count as equal: frame times are floats summed over many
    // frames, and a boundary must not slip to the next frame by a rounding error.
    static constexpr float kTimeEpsilon = 1e-4f;

    float getDuration() const { return duration_; }
    // Time run so far (0 for instant actions).
    virtual float getElapsed() const { return 0.f; }
    // Whether an update at progress 0 does something (an instant action due at the start).
    // A timed action that starts exactly on a frame boundary gets its first update in the next
    // frame, so that it sees exactly one update per frame; instant actions due at that boundary
    // still run in the frame it falls in.
    virtual bool hasInstantAtStart() const { return false; }

protected:
    float duration_ = 0.f;
};

} // namespace engine
