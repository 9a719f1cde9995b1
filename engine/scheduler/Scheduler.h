#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

using SchedulerCallback = std::function<void(float dt)>;

// Runs timers and per-target updates once per frame, on the engine's thread.
// Targets are identified by pointer; a target's timers and update are paused and resumed
// together (nodes pause off stage and resume on entering it). Scheduling or unscheduling from
// inside a callback is safe: a callback removed during a frame does not run again, and one
// added during a frame first runs in the next frame.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;
    // The director's action step: the last update of every frame.
    static constexpr int kPriorityActions = INT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: the first call comes `delay` seconds after scheduling (one `interval` when the
    // delay is 0), then one call every `interval` seconds (0 = every frame), `repeat` + 1 calls
    // in all (kRepeatForever for ever); at most one call per frame. The callback gets the time
    // since its previous call (or since scheduling).
    // Scheduling a key the target already has replaces that timer's settings and restarts it,
    // keeping its place in the order: there is never a second timer under one key. `paused`
    // applies when the target has nothing scheduled yet; otherwise the target's state holds.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update with the frame time. Lower priorities run first, equal ones in the
    // order they were scheduled; a target has at most one (a second is ignored).
    void scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and the update of one target, or of everything.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    // Only targets that have something scheduled carry a paused state.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Time scale applied to dt (1 normally); negative values are refused.
    void setTimeScale(float scale);
    float getTimeScale() const;

    // One frame: timers in the order they were first scheduled, then updates by priority
    // (so the action step at kPriorityActions sees what timers and updates did this frame).
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
