/*
 * Measures the time between frames and paces them to the interval; in fixed-step mode it neither
 * reads the clock nor sleeps.
 */
#include "engine/platform/FrameClock.h"

#include <algorithm>
#include <thread>

namespace engine {

FrameClock& FrameClock::shared() {
    static FrameClock instance;
    return instance;
}

void FrameClock::setInterval(double seconds) {
    if (seconds > 0.0) interval_ = seconds;
}

double FrameClock::tick() {
    if (fixedStep_) return interval_;
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        // There is no earlier tick to measure from, so the first one counts as a normal frame.
        return interval_;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // After a stall (debugger, window drag) step at most a few frames' worth.
    return std::clamp(dt, 0.0, interval_ * 4.0);
}

void FrameClock::reset() { started_ = false; }

void FrameClock::waitForNextFrame() {
    if (fixedStep_) return;
    Clock::time_point now = Clock::now();
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    // When more than one interval late, the schedule restarts from now, so missed frames are not
    // made up in a burst.
    if (nextDue_ < now - step) nextDue_ = now;
    nextDue_ += step;
    if (nextDue_ > now) std::this_thread::sleep_until(nextDue_);
}

} // namespace engine
