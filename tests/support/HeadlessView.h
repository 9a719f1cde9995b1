#pragma once

#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"

namespace testing_support {

// The next view made is headless with this frame size, frames are a fixed 1/60 s, and the
// director starts afresh; for a launch that makes its own view.
void prepareHeadless(float frameWidth, float frameHeight);

// A headless view of the given frame size installed in the director, with fixed 1/60 s frames.
// Null when no GL ES 3 context can be made (the test should then fail).
engine::GLView* installHeadlessView(float frameWidth = 640.f, float frameHeight = 960.f);

} // namespace testing_support
