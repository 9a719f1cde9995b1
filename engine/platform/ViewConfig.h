#pragma once

#include <string>

#include "engine/base/Size.h"

namespace engine {

// How the next GLView is made; the launcher or a test fills it before the game makes its view.
struct ViewConfig {
    Size frameSize{1080.f, 1920.f}; // pixels of the phone screen being stood in for
    bool headless = false;          // no window: SDL's offscreen driver
    // Window size as a share of the desktop's usable height; the frame is scaled into it.
    float windowFill = 0.9f;
    // What the window's title bar shows; empty: the view's name.
    std::string windowTitle;

    static ViewConfig& current();
};

} // namespace engine
