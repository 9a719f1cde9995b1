/*
 * Turns held arrow keys into a gravity direction. setKeyHeld only records key state, advance moves
 * the roll and pitch angles toward the targets those flags give, and current turns the angles into
 * a vector without changing them.
 */
#include "engine/platform/TiltSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kMaxTilt = 1.0;     // about 57 degrees
constexpr double kTiltSpeed = 2.0;   // radians per second while held
constexpr double kReturnSpeed = 3.0; // radians per second when let go

// Stops at the target, so a large step cannot overshoot; the step must not be negative.
double approach(double value, double target, double step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}
} // namespace

void TiltSource::setKeyHeld(KeyCode arrow, bool held) {
    switch (arrow) {
    case KeyCode::Left: left_ = held; break;
    case KeyCode::Right: right_ = held; break;
    case KeyCode::Up: up_ = held; break;
    case KeyCode::Down: down_ = held; break;
    default: break;
    }
}

AccelerationInput TiltSource::advance(double dt, double timestamp) {
    // Opposite keys cancel to a target of 0, yet the axis still counts as held and returns at the
    // slower kTiltSpeed.
    double rollTarget = (right_ ? kMaxTilt : 0.0) - (left_ ? kMaxTilt : 0.0);
    double pitchTarget = (up_ ? kMaxTilt : 0.0) - (down_ ? kMaxTilt : 0.0);
    bool rollHeld = left_ || right_, pitchHeld = up_ || down_;
    // With Right held and dt 0.1, roll goes from 0 to 0.2.
    roll_ = approach(roll_, rollTarget, (rollHeld ? kTiltSpeed : kReturnSpeed) * dt);
    pitch_ = approach(pitch_, pitchTarget, (pitchHeld ? kTiltSpeed : kReturnSpeed) * dt);
    return current(timestamp);
}

AccelerationInput TiltSource::current(double timestamp) const {
    AccelerationInput a;
    a.x = std::sin(roll_);
    // The squares of x, y and z add up to 1 for any angles, so tilting turns gravity but keeps it
    // at 1 g.
    a.y = -std::cos(roll_) * std::cos(pitch_);
    a.z = -std::cos(roll_) * std::sin(pitch_);
    a.timestamp = timestamp;
    return a;
}

} // namespace engine
