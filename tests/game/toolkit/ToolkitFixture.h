#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "tests/support/GameTestFixture.h"

// A canvas pixel as stored (premultiplied), to compare and print.
struct Px {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Px&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Px& p);
// Pixel (x, y) of rows read back from a canvas `width` pixels wide, y up from the bottom.
Px pixel(const std::vector<uint8_t>& rows, int width, int x, int y);

// A running 640 × 960 scene (design units = frame pixels) over the built asset pack, with fixed
// 1/60 s frames, touches queued through the director (each steps the frame that delivers it) and
// screenshots for a person to look at.
class ToolkitFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws a frame and reads the screen's pixel at a design point (y up).
    engine::Color4B screenPixel(engine::Vec2 at);

    // Draws the current frame and saves it as <name>.png in the build's screenshot folder; the path.
    std::string screenshot(const std::string& name);
};
