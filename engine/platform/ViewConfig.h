#pragma once

#include <string>

#include "engine/base/Size.h"

namespace engine {

// How the next GLView is made; the launcher or a test fills it before the game makes its view.
struct ViewConfig {
    Size frameSize{1080.f, 1920.f}; // pixels of the phone screen being stood in for
    bool headless = false;          // no window: SDL's offscreen driver
    // Window size as a share of the desktop's usable height; the window keeps frameSize's aspect.
    float windowFill = 0.9f;
    // What the window's title bar shows; empty: the view's name.
    std::string windowTitle;
    // Windowed: the frame is the window's drawable size at launch, so no pixel is drawn that the
    // window does not show; frameSize then only gives the window's aspect.
    bool frameFromWindow = false;

    static ViewConfig& current();
};

} // namespace engine
