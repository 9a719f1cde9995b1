#pragma once

#include <chrono>

namespace engine {

// Frame timing. Interactive runs read the steady clock; fixed-step runs
// (tests, headless play) advance by exactly one interval per frame.
class FrameClock {
public:
    static FrameClock& shared();

    void setInterval(double seconds);
    double interval() const { return interval_; }

    void setFixedStep(bool fixed) { fixedStep_ = fixed; }
    bool isFixedStep() const { return fixedStep_; }

    // Time since the previous tick, in seconds. Fixed step: the interval.
    // Interactive: measured, clamped so a stall does not jump the game ahead.
    double tick();
    // Forget the previous tick, so the next one starts from now (after a pause).
    void reset();

    // Waits until the next frame is due (interactive only).
    void waitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    double interval_ = 1.0 / 60.0;
    bool fixedStep_ = false;
    bool started_ = false;
    Clock::time_point last_{};
    Clock::time_point nextDue_{};
};

} // namespace engine
