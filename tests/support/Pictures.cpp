/*
 * Fills an RGBA buffer by asking a function for each pixel's colour and saves it as a picture; the
 * one-colour form wraps its colour in such a function.
 */
#include "tests/support/Pictures.h"

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace testing_support {

bool savePicture(const std::string& path, int width, int height,
                 const std::function<engine::Color4B(int x, int y)>& colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colour(x, y);
            // Four bytes a pixel, row after row: at width 10, pixel (3, 2) starts at byte 92.
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return engine::Image::createFromRGBA(pixels.data(), width, height)->saveToFile(path);
}

bool savePicture(const std::string& path, int width, int height, engine::Color4B colour) {
    return savePicture(path, width, height, [colour](int, int) { return colour; });
}

} // namespace testing_support
