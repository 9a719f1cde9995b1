#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Image;
class Texture2D;
} // namespace engine

// Recolours pictures in integer arithmetic: a hue shift in degrees, saturation and brightness
// in percent (−100 … 100), applied to every pixel with alpha 100 or more that is not pure black.
class ImageColorSpace {
public:
    // The very same image when all three are 0; null when the image holds no pixels.
    engine::RefPtr<engine::Image> imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);
    engine::RefPtr<engine::Texture2D> textureWithHSB(engine::Image* image, int hue, int saturation, int brightness);
    engine::RefPtr<engine::Texture2D> textureWithHSB(const std::string& path, int hue, int saturation, int brightness);
    // The adjustment applied to opaque white.
    engine::Color4B getRGBA(int hue, int saturation, int brightness);
    // The adjustment applied to the picture's first fully opaque pixel; (0, 0, 0, 0) when the
    // picture has none or cannot be read.
    engine::Color4B getRGBA(const std::string& path, int hue, int saturation, int brightness);
};
