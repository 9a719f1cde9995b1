/*
 * Opens a 640 × 960 view with a running scene for the toolkit tests and reads pixels back from
 * canvases and from the screen. Screen reads and screenshots run a frame first, so they also move
 * time on.
 */
#include "tests/game/toolkit/ToolkitFixture.h"

#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

std::ostream& operator<<(std::ostream& out, const Px& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

Px pixel(const std::vector<uint8_t>& rows, int width, int x, int y) {
    // Four bytes a pixel, row by row: width 640 and point (2, 1) give (640 + 2) * 4 = 2568.
    const uint8_t* p = &rows[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ToolkitFixture::SetUp() {
    ASSERT_NO_FATAL_FAILURE(openView(640, 960));
    ASSERT_NO_FATAL_FAILURE(runScene());
    touchRoad = TouchRoad::InputQueue;
}

void ToolkitFixture::TearDown() {
    GameTestFixture::TearDown();
    // Keeps textures cached by one test from being found by the next.
    TextureCache::getInstance()->removeAllTextures();
}

Color4B ToolkitFixture::screenPixel(Vec2 at) {
    frames(1);
    RefPtr<Image> image = captureScreen(*Director::getInstance()->getOpenGLView());
    // Image rows run from the top while design points run from the bottom: y 480 of 960 becomes
    // row 479.
    const int x = static_cast<int>(at.x), y = image->getHeight() - 1 - static_cast<int>(at.y);
    const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string ToolkitFixture::screenshot(const std::string& name) {
    frames(1);
    return testing_support::saveScreen(TOOLKIT_SCREENSHOT_DIR, name);
}
