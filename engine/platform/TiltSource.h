#pragma once

#include "engine/platform/InputEvents.h"

namespace engine {

// Desktop stand-in for the accelerometer: arrow keys tilt the phone, which
// springs back upright when they are let go. Starts upright: gravity (0, -1, 0).
class TiltSource {
public:
    void setKeyHeld(KeyCode arrow, bool held);
    // Advances the tilt by dt seconds and returns the gravity sample.
    AccelerationInput advance(double dt, double timestamp);
    AccelerationInput current(double timestamp) const;

private:
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    double roll_ = 0.0;  // radians, positive leans gravity to the right
    double pitch_ = 0.0; // radians, positive leans the top away from the player
};

} // namespace engine
