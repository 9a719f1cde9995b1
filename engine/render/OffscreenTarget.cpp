/*
 * Redirects a drawing pass into a cached render texture that matches the current target's pixel
 * size. The target is pushed, cleared, drawn and popped within one call, so the caller's target is
 * current again on return.
 */
#include "engine/render/OffscreenTarget.h"

#include <GLES3/gl3.h>

#include "engine/render/Renderer.h"

namespace engine {

Texture2D* OffscreenTarget::capture(Renderer& renderer, const std::function<void()>& pass) {
    int w = renderer.getTargetPixelsWide(), h = renderer.getTargetPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    // The picture is kept between calls and rebuilt only when the pixel size changes.
    if (!target_ || target_->getPixelsWide() != w || target_->getPixelsHigh() != h) {
        target_ = RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
        if (!target_) return nullptr;
        target_->getTexture()->setFilter(TextureFilter::Linear);
    }
    renderer.pushTarget(target_->getFramebuffer(), 0, 0, w, h, renderer.getTargetSize(), true);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    // glClear obeys the stencil mask, which clipping outside may have left at 0.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass();
    renderer.popTarget();
    return target_->getTexture();
}

} // namespace engine
