/*
 * Runs timed and per-frame callbacks for targets, with pausing per target and a global time scale.
 * Timers and update entries are owned by lists that fix the running order, while a map from target
 * to state holds plain pointers to them for lookup, pausing and removal. A frame advances the
 * timers first, then calls the updates in priority order. Callbacks may schedule and unschedule
 * during a frame: additions wait in pending lists, removals only mark an entry, and compact()
 * applies both once no frame is running. A target's state exists only while it has a timer or an
 * update.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Scheduler";
// Frame times are floats summed in doubles; a timer due within this much of now fires now.
constexpr double kTimeEpsilon = 1e-4;

struct TargetState;

// A keyed callback of one target. The lists own it; `owner` points at the target's state in the
// map, stays valid when the map rehashes, and is null once the timer is removed.
struct Timer {
    TargetState* owner = nullptr;
    void* target = nullptr;
    std::string key;
    SchedulerCallback callback;
    // A replacement set while the callback runs; swapped in once it returns.
    SchedulerCallback pendingCallback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned int repeat = 0;
    unsigned int calls = 0;
    double elapsed = 0.0;
    bool inDelay = false;
    bool running = false;
    bool removed = false;
    // Bumped by a re-schedule, so a call that re-schedules its own key does not count.
    uint32_t generation = 0;
};

struct UpdateEntry {
    TargetState* owner = nullptr;
    void* target = nullptr;
    SchedulerCallback callback;
    int priority = 0;
    bool removed = false;
};

struct TargetState {
    bool paused = false;
    std::vector<Timer*> timers;
    UpdateEntry* update = nullptr;
    bool empty() const { return timers.empty() && !update; }
};

} // namespace

struct Scheduler::Impl {
    std::unordered_map<const void*, TargetState> targets;
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    // Added while a frame runs: they join at the end of it.
    std::vector<std::unique_ptr<Timer>> pendingTimers;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    // Depth of update() calls in progress; entries are neither added to the live lists nor freed
    // while it is above zero.
    int updating = 0;
    bool needsCompaction = false;
    float timeScale = 1.f;

    // `paused` counts only for a target not yet in the map; a known one keeps its current pause
    // state.
    TargetState& stateFor(void* target, bool paused) {
        auto [it, inserted] = targets.try_emplace(target);
        if (inserted) it->second.paused = paused;
        return it->second;
    }

    TargetState* findState(const void* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }
    const TargetState* findState(const void* target) const {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    Timer* findTimer(const void* target, const std::string& key) const {
        const TargetState* state = findState(target);
        if (!state) return nullptr;
        for (Timer* t : state->timers)
            if (t->key == key) return t;
        return nullptr;
    }

    void dropStateIfEmpty(TargetState* state, const void* target) {
        if (state->empty()) targets.erase(target);
    }

    // Detaches the timer from its target at once, so lookups miss it and the key can be scheduled
    // afresh, but leaves the object alive until compact() because its callback may be running now.
    void removeTimer(Timer* timer) {
        if (timer->removed) return;
        timer->removed = true;
        TargetState* state = timer->owner;
        auto& list = state->timers;
        list.erase(std::find(list.begin(), list.end(), timer));
        // This may free the state `owner` points to, which is why `owner` is nulled next.
        dropStateIfEmpty(state, timer->target);
        timer->owner = nullptr;
        needsCompaction = true;
    }

    void removeUpdate(UpdateEntry* entry) {
        if (entry->removed) return;
        entry->removed = true;
        TargetState* state = entry->owner;
        state->update = nullptr;
        dropStateIfEmpty(state, entry->target);
        entry->owner = nullptr;
        needsCompaction = true;
    }

    static void insertByPriority(std::vector<std::unique_ptr<UpdateEntry>>& list, std::unique_ptr<UpdateEntry> e) {
        // Lower priorities run first, and upper_bound puts a newcomer after its equals: adding 0
        // to 0, 0, 5 gives it third place.
        auto pos = std::upper_bound(list.begin(), list.end(), e->priority,
                                    [](int p, const std::unique_ptr<UpdateEntry>& u) { return p < u->priority; });
        list.insert(pos, std::move(e));
    }

    // Frees removed entries. Callbacks are destroyed only here, outside any call, and after the
    // lists are consistent again: a destroyed closure may release a node that unschedules itself.
    void compact() {
        // Callbacks on the stack still use their entries, and update() is walking the lists by
        // index.
        if (updating > 0) return;
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
        // Pending entries join before the purge, so one that was added and removed within the same
        // frame goes out here too.
        for (auto& t : pendingTimers)
            timers.push_back(std::move(t));
        pendingTimers.clear();
        for (auto& u : pendingUpdates)
            insertByPriority(updates, std::move(u));
        pendingUpdates.clear();
        if (needsCompaction) {
            needsCompaction = false;
            // The partition is stable, so the survivors keep their firing order.
            auto firstDeadTimer =
                std::stable_partition(timers.begin(), timers.end(), [](auto& t) { return !t->removed; });
            std::move(firstDeadTimer, timers.end(), std::back_inserter(deadTimers));
            timers.erase(firstDeadTimer, timers.end());
            auto firstDeadUpdate =
                std::stable_partition(updates.begin(), updates.end(), [](auto& u) { return !u->removed; });
            std::move(firstDeadUpdate, updates.end(), std::back_inserter(deadUpdates));
            updates.erase(firstDeadUpdate, updates.end());
        }
        // deadTimers and deadUpdates die here; anything they trigger sees consistent lists.
    }

    // Calls the timer's callback and counts the call. The timer object outlives the call even when
    // the callback unschedules it, because compact() waits while a frame runs.
    void fire(Timer& timer, double sinceLast) {
        uint32_t generation = timer.generation;
        timer.running = true;
        timer.callback(static_cast<float>(sinceLast));
        timer.running = false;
        // Assigning `callback` during the call would destroy the closure being executed.
        if (timer.pendingCallback) {
            timer.callback = std::move(timer.pendingCallback);
            timer.pendingCallback = nullptr;
        }
        // A removed timer has no state left to update, and a re-scheduled one restarts with calls
        // at 0, so neither is counted.
        if (timer.removed || timer.generation != generation) return;
        ++timer.calls;
        // With repeat 2 the third call makes calls 3 and removes the timer; repeat 0 removes it
        // after one.
        if (timer.repeat != kRepeatForever && timer.calls > timer.repeat) removeTimer(&timer);
    }

    // Adds a frame's time and fires at most once. The first call comes when the delay ends, or
    // after one interval if there is no delay: delay 2 and interval 0.5 give calls at about 2, 2.5
    // and 3 seconds.
    void advance(Timer& timer, double dt) {
        timer.elapsed += dt;
        double sinceLast = timer.elapsed;
        if (timer.inDelay) {
            if (timer.elapsed + kTimeEpsilon < timer.delay) return;
            timer.inDelay = false;
            // Overshoot counts towards the next interval: reaching 1.3 with a delay of 1 carries
            // 0.3 over. The max() is for a timer that fired slightly early, within the epsilon.
            timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        } else {
            if (timer.elapsed + kTimeEpsilon < timer.interval) return;
            if (timer.interval <= 0.0) {
                // An interval of 0 fires every frame and must stay out of the fmod below.
                timer.elapsed = 0.0;
            } else {
                // With interval 1 and elapsed 3.5, one call is made with 3.5, 2.5 is left and fmod
                // cuts it to 0.5.
                timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
                // A long frame drops whole missed intervals rather than firing in bursts.
                if (timer.elapsed >= timer.interval) timer.elapsed = std::fmod(timer.elapsed, timer.interval);
            }
        }
        fire(timer, sinceLast);
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    // Callbacks may hold nodes whose destructors unschedule themselves: empty the lists first.
    auto timers = std::move(impl_->timers);
    auto updates = std::move(impl_->updates);
    auto pendingTimers = std::move(impl_->pendingTimers);
    auto pendingUpdates = std::move(impl_->pendingUpdates);
    // With no states left, a dying node's unschedule finds nothing and returns.
    impl_->targets.clear();
    for (auto& t : timers)
        t->removed = true;
    for (auto& u : updates)
        u->removed = true;
    impl_->updating = 1; // nothing may compact while these die
    timers.clear();
    updates.clear();
    pendingTimers.clear();
    pendingUpdates.clear();
}

// Adds a timer or, when the target already has this key, restarts that one in place with the new
// settings, ignoring `paused`.
void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        ELOGW(kTag, "schedule '%s': %s", key.c_str(), callback ? "no target" : "no callback");
        return;
    }
    // The negated comparison catches NaN as well as negatives.
    if (!(interval >= 0.f)) {
        ELOGW(kTag, "schedule '%s': interval %f is negative, using 0", key.c_str(), interval);
        interval = 0.f;
    }
    if (!(delay >= 0.f)) {
        ELOGW(kTag, "schedule '%s': delay %f is negative, using 0", key.c_str(), delay);
        delay = 0.f;
    }
    Timer* timer = impl_->findTimer(target, key);
    if (!timer) {
        auto fresh = std::make_unique<Timer>();
        timer = fresh.get();
        TargetState& state = impl_->stateFor(target, paused);
        timer->owner = &state;
        timer->target = target;
        timer->key = key;
        state.timers.push_back(timer);
        (impl_->updating > 0 ? impl_->pendingTimers : impl_->timers).push_back(std::move(fresh));
    } else {
        ++timer->generation;
    }
    // The replaced callback dies last, once the timer is consistent: it may hold the target's
    // last reference, whose destructor unschedules (and so frees) this very timer.
    SchedulerCallback replaced = std::move(timer->running ? timer->pendingCallback : timer->callback);
    (timer->running ? timer->pendingCallback : timer->callback) = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->calls = 0;
    timer->elapsed = 0.0;
    timer->inDelay = delay > 0.f;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = impl_->findTimer(target, key)) {
        impl_->removeTimer(timer);
        impl_->compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return impl_->findTimer(target, key) != nullptr;
}

// One update per target: a second call keeps the first callback and priority, so unschedule first
// to change either.
void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused) {
    if (!callback || !target) {
        ELOGW(kTag, "scheduleUpdate: %s", callback ? "no target" : "no callback");
        return;
    }
    TargetState& state = impl_->stateFor(target, paused);
    if (state.update) {
        ELOGD(kTag, "scheduleUpdate: the target already has an update; keeping it");
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->owner = &state;
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    state.update = entry.get();
    if (impl_->updating > 0)
        impl_->pendingUpdates.push_back(std::move(entry));
    else
        Impl::insertByPriority(impl_->updates, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetState* state = impl_->findState(target);
    if (!state || !state->update) return;
    impl_->removeUpdate(state->update);
    impl_->compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetState* state = impl_->findState(target);
    return state && state->update;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetState* state = impl_->findState(target);
    if (!state) return;
    // Removing the last entry erases the state itself: take what to remove first.
    std::vector<Timer*> timers = state->timers;
    UpdateEntry* update = state->update;
    for (Timer* t : timers)
        impl_->removeTimer(t);
    if (update) impl_->removeUpdate(update);
    impl_->compact();
}

void Scheduler::unscheduleAll() {
    // Removal only marks entries and never resizes these lists, so the loops can remove while
    // iterating.
    for (auto* list : {&impl_->timers, &impl_->pendingTimers})
        for (auto& t : *list)
            impl_->removeTimer(t.get());
    for (auto* list : {&impl_->updates, &impl_->pendingUpdates})
        for (auto& u : *list)
            impl_->removeUpdate(u.get());
    impl_->compact();
}

void Scheduler::pauseTarget(void* target) {
    // Nothing is remembered for a target with nothing scheduled; a later schedule takes the pause
    // from its own argument.
    if (TargetState* state = impl_->findState(target)) state->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetState* state = impl_->findState(target)) state->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetState* state = impl_->findState(target);
    return state && state->paused;
}

// Multiplies the frame times that follow, so 0.5 halves the speed. 0 is accepted: timers with a
// positive interval stop advancing, while updates still run with a step of 0.
void Scheduler::setTimeScale(float scale) {
    if (!(scale >= 0.f)) {
        ELOGW(kTag, "setTimeScale: %f refused, keeping %f", scale, impl_->timeScale);
        return;
    }
    impl_->timeScale = scale;
}

float Scheduler::getTimeScale() const { return impl_->timeScale; }

void Scheduler::update(float dt) {
    if (!(dt >= 0.f)) {
        ELOGW(kTag, "update: frame time %f refused", dt);
        return;
    }
    const double scaled = static_cast<double>(dt) * impl_->timeScale;
    ++impl_->updating;
    // The lists only grow at the end of the frame (pending), so indices stay valid.
    for (size_t i = 0; i < impl_->timers.size(); ++i) {
        Timer& timer = *impl_->timers[i];
        // `removed` must be tested first, since a removed timer's owner is null. Testing both for
        // each entry lets a callback stop or pause entries that come later in the same frame.
        if (timer.removed || timer.owner->paused) continue;
        impl_->advance(timer, scaled);
    }
    for (size_t i = 0; i < impl_->updates.size(); ++i) {
        UpdateEntry& entry = *impl_->updates[i];
        if (entry.removed || entry.owner->paused) continue;
        entry.callback(static_cast<float>(scaled));
    }
    --impl_->updating;
    impl_->compact();
}

} // namespace engine
