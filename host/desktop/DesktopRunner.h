#pragma once

#include "LaunchOptions.h"

namespace tovanu {

// Starts the game the way the phone's host would, then runs the frame loop:
// in a window until it is closed, or headless for a fixed span of game time.
// Returns the process exit code.
int runDesktop(const LaunchOptions& options);

} // namespace tovanu
