#pragma once

#include <cstddef>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps running actions once per frame: per target, in the order they were added.
// Targets can be paused (off stage, director paused) and resumed. An action or its target
// may be stopped or removed from inside an action's callback; the manager holds references
// while stepping.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace engine
