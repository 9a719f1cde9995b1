#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace engine {

class GLView;

// The current frame of the view, upright, as an opaque image.
RefPtr<Image> captureScreen(GLView& view);
// The current frame saved as PNG (or JPEG by extension).
bool saveScreenshot(GLView& view, const std::string& path);

} // namespace engine
