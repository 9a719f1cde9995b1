/*
 * Drives a scheduler in fixed steps of a sixtieth of a second and compares the frames on which
 * callbacks ran with frames computed by hand. A timer is identified by its target and key
 * together, while a per-frame update is identified by its target alone. Within one frame the
 * timers run first and the updates follow by priority. Targets are local ints used just for their
 * addresses. The re-entrancy tests change the scheduler from inside callbacks, or from a
 * destructor that runs as a callback is replaced, and pin down what still runs afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A scheduler stepped in fixed frames, counting them so callbacks can note when they ran.
struct Clock {
    Scheduler scheduler;
    int frame = 0;

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so callbacks in the first step see frame 1.
            ++frame;
            scheduler.update(kFrame);
        }
    }
};

} // namespace

TEST(SchedulerTimers, CallsComeAtTheFramesTheirDelayIntervalAndRepeatGive) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    };
    // At 60 frames a second 0.1 s is 6 frames, 0.25 s is 15, 5 s is 300 and 7 s is 420. The repeat
    // count is the number of calls after the first, so repeat 2 gives 6, 12 and 18. A delay
    // replaces the first interval instead of adding to it: 0.5 s gives frame 30, not 36, and the
    // next call is one interval later.
    const Case cases[] = {
        {"every frame", 0.f, Scheduler::kRepeatForever, 0.f, 4, {1, 2, 3, 4}},
        {"every 0.1 s: first one interval in", 0.1f, Scheduler::kRepeatForever, 0.f, 20, {6, 12, 18}},
        {"repeat 2 is three calls", 0.1f, 2, 0.f, 40, {6, 12, 18}},
        {"delay first, then the interval", 0.1f, 1, 0.5f, 60, {30, 36}},
        {"once after a delay", 0.f, 0, 0.25f, 30, {15}},
        {"once without delay: next frame", 0.f, 0, 0.f, 5, {1}},
        {"7 s forever", 7.f, Scheduler::kRepeatForever, 0.f, 850, {420, 840}},
        {"5 s once", 0.f, 0, 5.f, 400, {300}},
    };
    for (const Case& c : cases) {
        Clock clock;
        int target = 0;
        std::vector<int> calls;
        clock.scheduler.schedule([&](float) { calls.push_back(clock.frame); }, &target, c.interval, c.repeat, c.delay,
                                 false, "timer");
        clock.run(c.frames);
        EXPECT_EQ(calls, c.expected) << c.name;
        // Finite cases run beyond their last call, so the timer must have removed itself by now,
        // while endless ones must still be registered.
        bool finite = c.repeat != Scheduler::kRepeatForever;
        EXPECT_EQ(clock.scheduler.isScheduled("timer", &target), !finite) << c.name;
    }
}

TEST(SchedulerTimers, CallbackGetsTheTimeSinceItsPreviousCall) {
    Clock clock;
    int target = 0;
    std::vector<float> times;
    clock.scheduler.schedule([&](float dt) { times.push_back(dt); }, &target, 0.1f, 2, 0.5f, false, "t");
    clock.run(60);
    ASSERT_EQ(times.size(), 3u);
    // The first call reports the whole delay of 0.5 s, and the later ones report the interval. The
    // tolerance absorbs the rounding from adding up frame times.
    EXPECT_NEAR(times[0], 0.5f, 1e-4);
    EXPECT_NEAR(times[1], 0.1f, 1e-4);
    EXPECT_NEAR(times[2], 0.1f, 1e-4);
}

TEST(SchedulerTimers, SchedulingAKeyAgainKeepsOneTimerAndRestartsIt) {
    Clock clock;
    int target = 0;
    std::vector<std::string> calls;
    clock.scheduler.schedule([&](float) { calls.push_back("old@" + std::to_string(clock.frame)); }, &target, 0.1f,
                             false, "tick");
    clock.run(3);
    // Three frames of the old 0.1 s interval have passed and are dropped. The new interval of 12
    // frames counts from here, giving 3 + 12 = 15 and then 27. Keeping the elapsed time would have
    // fired at 12.
    clock.scheduler.schedule([&](float) { calls.push_back("new@" + std::to_string(clock.frame)); }, &target, 0.2f,
                             false, "tick");
    clock.run(24);
    EXPECT_EQ(calls, (std::vector<std::string>{"new@15", "new@27"}));

    clock.scheduler.unschedule("tick", &target);
    EXPECT_FALSE(clock.scheduler.isScheduled("tick", &target));
    // Frames 39 and 51 lie within this run and would have added calls had the timer survived.
    clock.run(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(SchedulerTimers, SameKeyOnAnotherTargetIsAnotherTimer) {
    Clock clock;
    int a = 0, b = 0;
    int callsA = 0, callsB = 0;
    clock.scheduler.schedule([&](float) { ++callsA; }, &a, 0.f, false, "k");
    clock.scheduler.schedule([&](float) { ++callsB; }, &b, 0.f, false, "k");
    clock.run(3);
    // Removes the timer of a alone, so a stays at 3 calls and b goes on to 3 + 2.
    clock.scheduler.unschedule("k", &a);
    clock.run(2);
    EXPECT_EQ(callsA, 3);
    EXPECT_EQ(callsB, 5);
}

TEST(SchedulerTimers, TimersRunInTheOrderTheyWereFirstScheduled) {
    Clock clock;
    int target = 0, other = 0;
    std::vector<std::string> order;
    // The middle key goes to another target, and the keys are not in alphabetical order. The
    // result therefore shows that timers due in the same frame, here frame 300, are grouped
    // neither by target nor by key.
    for (const char* key : {"c", "a", "b"})
        clock.scheduler.schedule([&order, key](float) { order.push_back(key); }, key[0] == 'a' ? &other : &target, 5.f,
                                 0, 0.f, false, key);
    clock.run(300);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(SchedulerTimers, BadArgumentsAreLoggedAndSafe) {
    engine::LogCapture log;
    Clock clock;
    int target = 0;
    int calls = 0;
    clock.scheduler.schedule(nullptr, &target, 0.f, false, "none");
    clock.scheduler.schedule([&](float) { ++calls; }, nullptr, 0.f, false, "no target");
    // Both times are negative and repeat is 0, so the single call comes in frame 1 and the second
    // frame adds none.
    clock.scheduler.schedule([&](float) { ++calls; }, &target, -1.f, 0, -2.f, false, "negative");
    EXPECT_FALSE(clock.scheduler.isScheduled("none", &target));
    EXPECT_TRUE(log.contains("no callback"));
    EXPECT_TRUE(log.contains("no target"));
    EXPECT_TRUE(log.contains("negative"));
    clock.run(2);
    EXPECT_EQ(calls, 1); // the negative one became a once-next-frame timer
}

TEST(SchedulerReentrancy, ChangesFromInsideACallbackTakeEffectSafely) {
    struct Case {
        const char* name;
        // Sets up timers on `target`; `log` records "key@frame".
        void (*setup)(Scheduler&, void* target, std::vector<std::string>& log, const int& frame);
        int frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a timer unschedules itself on its second call",
         [](Scheduler& s, void* t, std::vector<std::string>& log, const int& frame) {
             // Shared so that copies of the closure count together. An int captured by value would
             // belong to each copy separately and could not be changed in a non-mutable lambda.
             auto count = std::make_shared<int>(0);
             s.schedule(
                 [&s, t, &log, &frame, count](float) {
                     log.push_back("self@" + std::to_string(frame));
                     // The timer is removed while its own callback is running, so the closure must
                     // stay usable until the call returns.
                     if (++*count == 2) s.unschedule("self", t);
                 },
                 t, 0.f, false, "self");
         },
         5,
         {"self@1", "self@2"}},
        {"an earlier timer unschedules a later one in the same frame",
         [](Scheduler& s, void* t, std::vector<std::string>& log, const int& frame) {
             s.schedule(
                 [&s, t, &log, &frame](float) {
                     log.push_back("first@" + std::to_string(frame));
                     // Both timers are due in frame 1 and this one was scheduled earlier, so the
                     // other is removed before its turn and never logs.
                     s.unschedule("second", t);
                 },
                 t, 0.f, 0, 0.f, false, "first");
             s.schedule([&log, &frame](float) { log.push_back("second@" + std::to_string(frame)); }, t, 0.f, false,
                        "second");
         },
         3,
         {"first@1"}},
        {"a timer added inside a callback first runs in the next frame",
         [](Scheduler& s, void* t, std::vector<std::string>& log, const int& frame) {
             s.schedule(
                 [&s, t, &log, &frame](float) {
                     log.push_back("outer@" + std::to_string(frame));
                     // Repeat 1 means two calls. With no delay they would be due at once, but the
                     // frame in progress does not pick up the new timer, so they come in frames 2
                     // and 3.
                     s.schedule([&log, &frame](float) { log.push_back("inner@" + std::to_string(frame)); }, t, 0.f, 1,
                                0.f, false, "inner");
                 },
                 t, 0.f, 0, 0.f, false, "outer");
         },
         4,
         {"outer@1", "inner@2", "inner@3"}},
        {"a once timer re-arms itself under its own key",
         [](Scheduler& s, void* t, std::vector<std::string>& log, const int& frame) {
             // A named type is needed because a lambda cannot refer to itself, whereas here a copy
             // of *this can be scheduled again.
             struct Rearm {
                 Scheduler& s;
                 void* t;
                 std::vector<std::string>& log;
                 const int& frame;
                 void operator()(float) const {
                     log.push_back("once@" + std::to_string(frame));
                     // 0.05 s is 3 frames, so each call arms the next one 3 frames on: 3, 6, 9. At
                     // frame 9 the condition fails and the chain ends. The new registration must
                     // not be swept away when the finished call with the same key is cleared.
                     if (frame < 9) s.schedule(*this, t, 0.f, 0, 0.05f, false, "once");
                 }
             };
             s.schedule(Rearm{s, t, log, frame}, t, 0.f, 0, 0.05f, false, "once");
         },
         20,
         {"once@3", "once@6", "once@9"}},
        {"unschedule all of the target from inside its update",
         [](Scheduler& s, void* t, std::vector<std::string>& log, const int& frame) {
             s.schedule([&log, &frame](float) { log.push_back("timer@" + std::to_string(frame)); }, t, 0.f, false,
                        "timer");
             s.scheduleUpdate(
                 [&s, t, &log, &frame](float) {
                     log.push_back("update@" + std::to_string(frame));
                     // The timer has already run in frame 2, as timers precede updates, so it
                     // still logs there. From frame 3 on neither is left.
                     if (frame == 2) s.unscheduleAllForTarget(t);
                 },
                 t, 0, false);
         },
         4,
         {"timer@1", "update@1", "timer@2", "update@2"}},
    };
    for (const Case& c : cases) {
        Clock clock;
        int target = 0;
        std::vector<std::string> log;
        c.setup(clock.scheduler, &target, log, clock.frame);
        clock.run(c.frames);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(SchedulerUpdates, RunEveryFrameByPriorityAfterTheTimers) {
    Clock clock;
    int a = 0, b = 0, c = 0, d = 0, timerTarget = 0;
    std::vector<std::string> order;
    clock.scheduler.schedule([&](float) { order.push_back("timer"); }, &timerTarget, 0.f, false, "t");
    clock.scheduler.scheduleUpdate([&](float) { order.push_back("b5"); }, &b, 5, false);
    clock.scheduler.scheduleUpdate([&](float) { order.push_back("a0"); }, &a, 0, false);
    clock.scheduler.scheduleUpdate([&](float) { order.push_back("c-1"); }, &c, -1, false);
    clock.scheduler.scheduleUpdate([&](float) { order.push_back("d0"); }, &d, 0, false);
    // A target has one update at most, and a second request changes nothing: neither this callback
    // nor priority -9 takes effect, and a keeps its place among the zeros.
    clock.scheduler.scheduleUpdate([&](float) { order.push_back("a again"); }, &a, -9, false);
    clock.run(1);
    // Lower priorities run first, and a and d, both at 0, keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "c-1", "a0", "d0", "b5"}));
    EXPECT_TRUE(clock.scheduler.isUpdateScheduled(&a));

    order.clear();
    clock.scheduler.unscheduleUpdate(&a);
    clock.run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "c-1", "d0", "b5"}));
}

TEST(SchedulerUpdates, UpdateGetsTheScaledFrameTime) {
    Clock clock;
    int target = 0;
    std::vector<float> times;
    clock.scheduler.scheduleUpdate([&](float dt) { times.push_back(dt); }, &target, 0, false);
    clock.run(1);
    clock.scheduler.setTimeScale(0.5f);
    clock.run(1);
    engine::LogCapture log;
    // A refused scale leaves the previous one in force, so the third frame is still halved.
    clock.scheduler.setTimeScale(-1.f);
    EXPECT_TRUE(log.contains("refused"));
    clock.run(1);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], kFrame);
    EXPECT_FLOAT_EQ(times[1], kFrame / 2);
    EXPECT_FLOAT_EQ(times[2], kFrame / 2);
}

TEST(SchedulerPause, PausedTargetStandsStillAndResumesWhereItStopped) {
    Clock clock;
    int target = 0, other = 0;
    std::vector<int> timerCalls;
    int updates = 0, otherUpdates = 0;
    clock.scheduler.schedule([&](float) { timerCalls.push_back(clock.frame); }, &target, 0.1f, false, "t");
    clock.scheduler.scheduleUpdate([&](float) { ++updates; }, &target, 0, false);
    clock.scheduler.scheduleUpdate([&](float) { ++otherUpdates; }, &other, 0, false);
    clock.run(3);
    clock.scheduler.pauseTarget(&target);
    EXPECT_TRUE(clock.scheduler.isTargetPaused(&target));
    EXPECT_FALSE(clock.scheduler.isTargetPaused(&other));
    // These are frames 4 to 33. After the resume, the remaining 3 frames of the interval end at 36
    // and the next interval ends at 42.
    clock.run(30);
    clock.scheduler.resumeTarget(&target);
    clock.run(10);
    // 3 frames before the pause count towards the first interval: 3 more after resuming.
    EXPECT_EQ(timerCalls, (std::vector<int>{36, 42}));
    // 3 frames before the pause plus 10 after it. The other target's update ran through all 43.
    EXPECT_EQ(updates, 13);
    EXPECT_EQ(otherUpdates, 43);
}

TEST(SchedulerPause, ScheduledPausedWaitsForResumeAndTheTargetStateWins) {
    Clock clock;
    int target = 0;
    int first = 0, second = 0;
    clock.scheduler.schedule([&](float) { ++first; }, &target, 0.f, true, "first");
    // The target already carries a paused state: "not paused" here does not override it.
    clock.scheduler.schedule([&](float) { ++second; }, &target, 0.f, false, "second");
    clock.run(5);
    EXPECT_EQ(first + second, 0);
    // The paused state belongs to the target, so a single resume releases both timers.
    clock.scheduler.resumeTarget(&target);
    clock.run(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST(SchedulerCleanup, UnscheduleAllStopsEverythingAndCallbacksAreReleased) {
    auto held = std::make_shared<int>(0);
    {
        Clock clock;
        int a = 0, b = 0;
        int calls = 0;
        clock.scheduler.schedule([&calls, held](float) { ++calls; }, &a, 0.f, false, "x");
        clock.scheduler.scheduleUpdate([&calls, held](float) { ++calls; }, &b, 0, false);
        // The test's pointer plus one copy in each closure. An extra copy of a callback kept
        // inside the scheduler would raise the count.
        EXPECT_EQ(held.use_count(), 3);
        clock.run(1);
        clock.scheduler.unscheduleAll();
        // Closures are destroyed by the call itself, without waiting for another update.
        EXPECT_EQ(held.use_count(), 1);
        clock.run(3);
        // One call each from the timer and the update in the one frame before they were removed.
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(clock.scheduler.isScheduled("x", &a));
        EXPECT_FALSE(clock.scheduler.isUpdateScheduled(&b));
        EXPECT_FALSE(clock.scheduler.isTargetPaused(&a));
    }
}

TEST(SchedulerReentrancy, ReplacedCallbackMayReleaseWhatUnschedulesTheTimer) {
    // A closure holding the last reference to an object that unschedules its target when it dies.
    struct Owner : engine::Ref {
        Scheduler* scheduler = nullptr;
        void* target = nullptr;
        // Runs wherever the last reference is dropped, which may be in the middle of a scheduler
        // call, and calls back into that scheduler.
        ~Owner() override { scheduler->unscheduleAllForTarget(target); }
    };
    Clock clock;
    int target = 0;
    int newCalls = 0;
    {
        engine::RefPtr<Owner> owner(new Owner());
        owner->scheduler = &clock.scheduler;
        owner->target = &target;
        // The closure takes its own reference, so once the block ends it is the owner's sole
        // holder.
        clock.scheduler.schedule([owner](float) {}, &target, 0.f, false, "k");
    }
    // Replacing the callback destroys the old closure and with it the owner, whose destructor
    // unschedules the target while this schedule call is still in progress. The scheduler must not
    // go on using the timer's entry after letting go of the old callback.
    clock.scheduler.schedule([&](float) { ++newCalls; }, &target, 0.f, false, "k");
    // The owner died with the replaced callback and took the timer with it.
    EXPECT_FALSE(clock.scheduler.isScheduled("k", &target));
    clock.run(2);
    EXPECT_EQ(newCalls, 0);
}
