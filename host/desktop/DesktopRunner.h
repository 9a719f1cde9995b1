#pragma once

#include <functional>

#include "LaunchOptions.h"

namespace tovanu {

// Starts the game the way the phone's host would, then runs the frame loop:
// in a window until it is closed, or headless for a fixed span of game time.
// Returns the process exit code.
int runDesktop(const LaunchOptions& options);

// Runs on the engine's thread before every frame: the Java host delivers its queued answers here,
// as the phone's host queues them onto the game's thread.
using FrameHook = std::function<void()>;
int runDesktop(const LaunchOptions& options, const FrameHook& beforeEachFrame);

} // namespace tovanu
