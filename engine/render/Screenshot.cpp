/*
 * Reads a view's framebuffer back into an upright image and optionally saves it. The view's
 * context is made current first, since the GL calls act on it.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "engine/platform/GLView.h"

namespace engine {

RefPtr<Image> captureScreen(GLView& view) {
    view.makeCurrent();
    int w = static_cast<int>(view.getFrameSize().width), h = static_cast<int>(view.getFrameSize().height);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Remembered so that the caller's framebuffer binding can be restored after the read.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, view.getFramebuffer());
    // Rows must be packed without padding, because the copy below steps by exactly w * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows run bottom-up; images run top-down. The screen is opaque.
    std::vector<uint8_t> upright(pixels.size());
    size_t stride = static_cast<size_t>(w) * 4;
    // With three rows, output row 0 comes from GL row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(&upright[y * stride], &pixels[(h - 1 - y) * stride], stride);
    for (size_t i = 3; i < upright.size(); i += 4)
        upright[i] = 255;
    return Image::createFromRGBA(upright.data(), w, h);
}

bool saveScreenshot(GLView& view, const std::string& path) {
    RefPtr<Image> image = captureScreen(view);
    return image && image->saveToFile(path, false);
}

} // namespace engine
