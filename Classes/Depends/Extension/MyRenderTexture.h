#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"

// The engine's render texture with a measurement: which share of its pixels is fully
// transparent (painted coverage, bitten share), and the alpha of one pixel.
class MyRenderTexture : public engine::RenderTexture {
public:
    // 8-bit RGBA without depth or stencil; null when the engine cannot make it.
    static engine::RefPtr<MyRenderTexture> create(int width, int height);
    // With the given formats (RGBA8888 and kDepth24Stencil8 in the game).
    static engine::RefPtr<MyRenderTexture> create(int width, int height, PixelFormat format,
                                                  uint32_t depthStencilFormat);
    ~MyRenderTexture() override = default;

    // Percent (0 to 100) of pixels whose alpha is exactly 0; -1 when the pixels cannot be read.
    float getPercentageTransparent();
    // Alpha (0 to 255) of the pixel at a point in pixels from the bottom-left corner; 0 outside,
    // -1 when the pixels cannot be read.
    float getAlphaWithLocation(const engine::Vec2& point);

protected:
    MyRenderTexture() = default;
};
