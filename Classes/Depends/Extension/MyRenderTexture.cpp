/*
 * Makes off-screen textures and measures their alpha, either as the share of fully transparent
 * pixels or at one point. Both measurements copy the whole texture back through readPixels and
 * index it as packed rows of four bytes per pixel, so their cost grows with the size of the
 * texture.
 */
#include "Depends/Extension/MyRenderTexture.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

namespace {
constexpr const char* kTag = "MyRenderTexture";
}

RefPtr<MyRenderTexture> MyRenderTexture::create(int width, int height) {
    return create(width, height, PixelFormat::RGBA8888, kDepthStencilNone);
}

RefPtr<MyRenderTexture> MyRenderTexture::create(int width, int height, PixelFormat, uint32_t depthStencilFormat) {
    // RGBA8888 is the only pixel format the engine has, so the measurement's format check holds.
    RefPtr<MyRenderTexture> target(new MyRenderTexture());
    if (!target->initWithSize(width, height, depthStencilFormat != kDepthStencilNone)) return nullptr;
    return target;
}

float MyRenderTexture::getPercentageTransparent() {
    const Size size = getTexture()->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    const std::vector<uint8_t> pixels = readPixels();
    // The w * h test also keeps the division below off zero, so an empty texture reports -1 like a
    // failed read. For 200x100 with 5000 transparent pixels the result is 5000 / 20000 * 100 = 25.
    if (pixels.size() < static_cast<size_t>(w) * h * 4 || w * h == 0) {
        ELOGE(kTag, "pixels of %dx%d cannot be read back", w, h);
        return -1.f;
    }
    const size_t transparent = countTransparentPixels(pixels.data(), static_cast<size_t>(w) * h);
    return static_cast<float>(transparent) / static_cast<float>(w * h) * 100.f;
}

float MyRenderTexture::getAlphaWithLocation(const Vec2& point) {
    const Size size = getTexture()->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // Tested before the read-back, so a point outside costs no copy; it also keeps row below h and
    // column below w.
    if (point.x < 0.f || point.x > static_cast<float>(w - 1) || point.y < 0.f || point.y > static_cast<float>(h - 1))
        return 0.f;
    const std::vector<uint8_t> pixels = readPixels();
    if (pixels.size() < static_cast<size_t>(w) * h * 4) {
        ELOGE(kTag, "pixels of %dx%d cannot be read back", w, h);
        return -1.f;
    }
    // Rows bottom-up, as read back.
    const size_t row = static_cast<size_t>(std::trunc(point.y)), column = static_cast<size_t>(std::trunc(point.x));
    // Alpha is byte 3 of a pixel. In a texture 4 wide, point (2.7, 1.2) gives row 1, column 2 and
    // index (1 * 4 + 2) * 4 + 3 = 27.
    return pixels[(row * w + column) * 4 + 3];
}
