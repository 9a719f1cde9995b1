#pragma once

#include "engine/base/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch as the platform reports it, in frame pixels with y pointing down.
struct TouchInput {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 framePixel;
};

// Key codes the game sees. The back key is 6, as on the phone.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
};

struct KeyInput {
    KeyCode code = KeyCode::None;
    bool pressed = true;
};

// Direction of gravity in device axes, in g: x to the screen's right, y to its top, z out of it.
struct AccelerationInput {
    double x = 0.0;
    double y = -1.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Receives what the platform layer translated from the window system.
class PlatformEventSink {
public:
    virtual ~PlatformEventSink() = default;
    virtual void onTouch(const TouchInput& touch) = 0;
    virtual void onKey(const KeyInput& key) = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void onQuitRequested() = 0;
};

} // namespace engine
