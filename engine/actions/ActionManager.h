#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps running actions once per frame: targets in the order they got their first action,
// each target's actions in the order they were added. An action starts on its target at its
// first step (the frame after it was added, or the first frame after its target is resumed),
// so nothing runs inside addAction. Targets can be paused (off stage) and resumed.
// An action or its target may be stopped or removed from inside an action's callback: the
// manager holds the target and the action while stepping them, and holds each target while it
// has actions. Removing a started action calls its stop().
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // `paused` applies when the target has no actions yet; otherwise the target's state holds.
    // An action already running, a null action or a null target is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // The first action with the tag that has not finished, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
