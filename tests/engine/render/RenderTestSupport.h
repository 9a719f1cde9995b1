#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p);

// The colours of the test pictures, as written (Color4B) and as read back (Pixel).
namespace palette {
inline constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
inline constexpr Pixel R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255},
    BLACK{0, 0, 0, 255}, CLEAR{0, 0, 0, 0};
} // namespace palette

// Installs a headless view of the given size and checks it; call first in each test.
void installView(float width = 640.f, float height = 960.f);

// A straight-alpha image of one colour, or with a colour per quadrant (top-left, top-right,
// bottom-left, bottom-right as seen upright).
engine::RefPtr<engine::Image> solidImage(int w, int h, engine::Color4B color);
engine::RefPtr<engine::Image> quadrantImage(int w, int h, engine::Color4B tl, engine::Color4B tr, engine::Color4B bl,
                                            engine::Color4B br);
engine::RefPtr<engine::Texture2D> solidTexture(int w, int h, engine::Color4B color);

// Pixel (x, y) of bottom-up RGBA rows of the given width, y up from the bottom.
Pixel pixelAt(const std::vector<uint8_t>& rows, int width, int x, int y);
Pixel pixelAt(engine::RenderTexture& target, int x, int y);
// The screen's pixel at frame (x, y), y up from the bottom.
Pixel screenPixel(int x, int y);

// True when every channel differs by at most `tolerance`.
bool near(const Pixel& a, const Pixel& b, int tolerance = 2);

// Saves a picture of the target (or the screen) and returns its path: into RENDER_TEST_OUTPUT,
// kept for a person to look at, or else into a temporary folder removed when the program ends.
std::string savePicture(engine::RenderTexture& target, const std::string& name);
std::string saveScreen(const std::string& name);

} // namespace render_test
