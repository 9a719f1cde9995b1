#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Ref;

using SchedulerCallback = std::function<void(float dt)>;

// Runs per-target updates and timers once per frame, on the engine's thread.
// Targets are identified by pointer; a target's timers and updates can be paused and resumed
// together (nodes pause off stage and resume on entering it). Scheduling or unscheduling
// from inside a callback is safe; a callback removed during a frame does not run again.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: `callback` runs every `interval` seconds (0 = every frame) after `delay`,
    // `repeat` + 1 times in all (kRepeatForever for ever). Scheduling the same key on the same
    // target again changes that timer instead of adding a second one.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update. Lower priorities run first; the same target is never added twice.
    void scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // Timers and the update of one target, or of everything.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Time scale applied to dt (1 normally).
    void setTimeScale(float scale);
    float getTimeScale() const;

    // One frame: updates by priority, then timers in the order they were scheduled.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace engine
