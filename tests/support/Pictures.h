#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace testing_support {

// Writes a PNG of straight-alpha pixels, coloured from the top row down; false when it cannot.
bool savePicture(const std::string& path, int width, int height,
                 const std::function<engine::Color4B(int x, int y)>& colour);
// The same in one colour, opaque white unless told.
bool savePicture(const std::string& path, int width, int height, engine::Color4B colour = {});

} // namespace testing_support
