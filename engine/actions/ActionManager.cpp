/*
 * Keeps the running actions grouped by target and steps them once per update. Targets and their
 * actions live in ordered lists, while two maps find a target's group by node or by action.
 * Callbacks may add or remove actions at any point of a step, so removal only marks an entry,
 * drops it from the maps and calls stop(); the memory is released by compact() once no loop is
 * running. Loops that must outlast callbacks raise the updating counter and walk the lists by
 * index, since additions can reallocate the vectors.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "ActionManager";

// One action on one target. `started` decides whether removal calls stop(); `removed` marks an
// entry that loops must skip until compact() erases it.
struct Entry {
    RefPtr<Action> action;
    // The frame it was added in: it first steps in a later one.
    uint64_t birthFrame = 0;
    bool started = false;
    bool removed = false;
};

// One node's actions. It is held through a unique_ptr, so the raw pointers in the maps stay valid
// when the list of targets grows or is reordered. `live` counts the entries not marked removed.
struct TargetEntry {
    RefPtr<Node> target;
    std::vector<Entry> actions;
    size_t live = 0;
    bool paused = false;
};

} // namespace

struct ActionManager::Impl {
    // Insertion order; emptied entries are dropped only when no step is running.
    std::vector<std::unique_ptr<TargetEntry>> targets;
    // Holds only targets with live actions. A node whose last action was just removed can get a
    // second TargetEntry while the emptied one still waits for compaction.
    std::unordered_map<const Node*, TargetEntry*> byTarget;
    std::unordered_map<const Action*, TargetEntry*> byAction;
    uint64_t frame = 0;
    // A depth counter rather than a flag, so nested loops each keep compaction off until the
    // outermost one ends.
    int updating = 0;
    bool needsCompaction = false;

    TargetEntry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Marks the entry removed first, so a stop() that calls back into the manager sees it gone.
    void removeAt(TargetEntry* te, size_t index) {
        Entry& entry = te->actions[index];
        if (entry.removed) return;
        entry.removed = true;
        // Copies taken before stop(), whose callbacks may add actions and so invalidate `entry`,
        // or drop the last other reference to the action.
        RefPtr<Action> action = entry.action;
        const bool started = entry.started;
        byAction.erase(action.get());
        if (--te->live == 0) byTarget.erase(te->target.get());
        needsCompaction = true;
        // Must stay the last step: outside an update, a callback that removes something else can
        // run compact() and free `te`.
        if (started) action->stop();
    }

    void removeAllFrom(TargetEntry* te) {
        // The size is read anew each round, so an action that a stop() adds to this same entry is
        // removed too.
        for (size_t i = 0; i < te->actions.size(); ++i)
            removeAt(te, i);
    }

    // Releases removed actions and emptied targets after the lists are consistent again:
    // a released target or action may run a destructor that calls back into the manager.
    void compact() {
        if (updating > 0 || !needsCompaction) return;
        needsCompaction = false;
        std::vector<RefPtr<Action>> deadActions;
        std::vector<std::unique_ptr<TargetEntry>> deadTargets;
        for (auto& te : targets) {
            auto& list = te->actions;
            for (auto& e : list)
                if (e.removed) deadActions.push_back(std::move(e.action));
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }), list.end());
        }
        // The stable partition keeps the surviving targets in their stepping order.
        auto firstEmpty =
            std::stable_partition(targets.begin(), targets.end(), [](const auto& te) { return te->live > 0; });
        std::move(firstEmpty, targets.end(), std::back_inserter(deadTargets));
        targets.erase(firstEmpty, targets.end());
    }

    void stepTarget(TargetEntry* te, float dt) {
        RefPtr<Node> hold = te->target;
        // Actions added during this frame land at the end with this frame's birth mark.
        for (size_t i = 0; i < te->actions.size() && !te->paused; ++i) {
            // An action added by a callback in frame 8 carries birth frame 8, is skipped here and
            // first steps in frame 9.
            if (te->actions[i].removed || te->actions[i].birthFrame == frame) continue;
            RefPtr<Action> action = te->actions[i].action;
            if (!te->actions[i].started) {
                // Set before the call, so an action removed from within its own start still gets
                // its stop().
                te->actions[i].started = true;
                action->startWithTarget(hold.get());
                if (te->actions[i].removed) continue;
            }
            action->step(dt);
            // The step may already have removed the action; otherwise a finished one leaves here,
            // which also calls its stop().
            if (!te->actions[i].removed && action->isDone()) removeAt(te, i);
        }
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Drop the indices first: released targets may call back to remove their actions.
    impl_->byTarget.clear();
    impl_->byAction.clear();
    impl_->updating = 1;
    // Moved to a local so that callbacks during the release find an empty list, not one being
    // destroyed. The actions are released without a stop() call.
    auto targets = std::move(impl_->targets);
    targets.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ELOGW(kTag, "addAction: %s", action ? "no target" : "no action");
        return;
    }
    if (impl_->byAction.count(action)) {
        ELOGW(kTag, "addAction: the action is already running; run a clone instead");
        return;
    }
    TargetEntry* te = impl_->find(target);
    if (!te) {
        auto fresh = std::make_unique<TargetEntry>();
        fresh->target = target;
        // Pausing belongs to the entry and ends with it: once a target has run out of actions, the
        // next add takes this argument again.
        fresh->paused = paused;
        te = fresh.get();
        impl_->targets.push_back(std::move(fresh));
        impl_->byTarget[target] = te;
    }
    te->actions.push_back(Entry{RefPtr<Action>(action), impl_->frame, false, false});
    ++te->live;
    impl_->byAction[action] = te;
}

void ActionManager::removeAction(Action* action) {
    auto it = impl_->byAction.find(action);
    if (it == impl_->byAction.end()) return;
    TargetEntry* te = it->second;
    for (size_t i = 0; i < te->actions.size(); ++i)
        if (!te->actions[i].removed && te->actions[i].action.get() == action) {
            impl_->removeAt(te, i);
            // Leaving at once is required, because the stop() inside removeAt() may have led to
            // `te` being freed.
            break;
        }
    impl_->compact();
}

void ActionManager::removeAllActions() {
    ++impl_->updating; // stop() calls must not free entries under this loop
    for (size_t t = 0; t < impl_->targets.size(); ++t)
        impl_->removeAllFrom(impl_->targets[t].get());
    --impl_->updating;
    impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* te = impl_->find(target);
    if (!te) return;
    // Keeps `te` alive through the loop even when a stop() removes other actions.
    ++impl_->updating;
    impl_->removeAllFrom(te);
    --impl_->updating;
    impl_->compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) {
        ELOGW(kTag, "removeActionByTag: invalid tag");
        return;
    }
    TargetEntry* te = impl_->find(target);
    if (!te) return;
    for (size_t i = 0; i < te->actions.size(); ++i)
        if (!te->actions[i].removed && te->actions[i].action->getTag() == tag) {
            impl_->removeAt(te, i);
            break;
        }
    impl_->compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) {
        ELOGW(kTag, "removeAllActionsByTag: invalid tag");
        return;
    }
    TargetEntry* te = impl_->find(target);
    if (!te) return;
    ++impl_->updating;
    for (size_t i = 0; i < te->actions.size(); ++i)
        if (!te->actions[i].removed && te->actions[i].action->getTag() == tag) impl_->removeAt(te, i);
    --impl_->updating;
    impl_->compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        ELOGW(kTag, "getActionByTag: invalid tag");
        return nullptr;
    }
    const TargetEntry* te = impl_->find(target);
    if (!te) return nullptr;
    // Tags need not be unique, so the earliest added match wins. The pointer returned holds no
    // reference.
    for (const Entry& e : te->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* te = impl_->find(target);
    return te ? te->live : 0;
}

// Counts actions not yet started and those of paused targets as well.
size_t ActionManager::getNumberOfRunningActions() const { return impl_->byAction.size(); }

void ActionManager::pauseTarget(Node* target) {
    // Without actions there is no entry to mark, so the call has no effect and is not remembered.
    if (TargetEntry* te = impl_->find(target)) te->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* te = impl_->find(target)) te->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* te = impl_->find(target);
    return te && te->paused;
}

void ActionManager::update(float dt) {
    // Advanced before stepping, so actions added since the last update no longer match the current
    // frame and may start.
    ++impl_->frame;
    ++impl_->updating;
    // Targets added during the frame are appended; only their later frames step them.
    for (size_t t = 0; t < impl_->targets.size(); ++t) {
        TargetEntry* te = impl_->targets[t].get();
        if (te->live == 0 || te->paused) continue;
        impl_->stepTarget(te, dt);
    }
    --impl_->updating;
    impl_->compact();
}

} // namespace engine
