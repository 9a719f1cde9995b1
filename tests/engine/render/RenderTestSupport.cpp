/*
 * Gives the render tests a headless view to draw in, small generated pictures to draw, and ways to
 * read back, compare and save the result. A view has to be installed first, because the screen
 * helpers take the current one from the Director. Pictures are filled from the top row down, while
 * pixels are read back with y counted from the bottom, so a probe in a picture's top half needs
 * the larger y.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/ScreenshotFolder.h"

namespace render_test {

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

void installView(float width, float height) {
    engine::GLView* view = testing_support::installHeadlessView(width, height);
    // A failed ASSERT leaves this helper but not the test that called it, which then carries on
    // without a usable view.
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ExactFit);
}

engine::RefPtr<engine::Image> solidImage(int w, int h, engine::Color4B c) { return quadrantImage(w, h, c, c, c, c); }

engine::RefPtr<engine::Image> quadrantImage(int w, int h, engine::Color4B tl, engine::Color4B tr, engine::Color4B bl,
                                            engine::Color4B br) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves: with an odd width such as 5, left is x < 2, so the right side gets
            // the extra column.
            bool top = y < h / 2, left = x < w / 2;
            engine::Color4B c = top ? (left ? tl : tr) : (left ? bl : br);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return engine::Image::createFromRGBA(px.data(), w, h);
}

engine::RefPtr<engine::Texture2D> solidTexture(int w, int h, engine::Color4B color) {
    return engine::Texture2D::createWithImage(solidImage(w, h, color));
}

Pixel pixelAt(const std::vector<uint8_t>& rows, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    // The -1 channels equal no real pixel, so a probe past the buffer fails its comparison. Only
    // the buffer's end is checked: x must stay below width, or the pixel comes from the next row.
    if (i + 3 >= rows.size()) return {-1, -1, -1, -1};
    return {rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

Pixel pixelAt(engine::RenderTexture& target, int x, int y) {
    return pixelAt(target.readPixels(), target.getPixelsWide(), x, y);
}

Pixel screenPixel(int x, int y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    uint8_t p[4] = {};
    GLint previous = 0;
    // The binding is put back afterwards, so a probe does not redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, view->getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return {p[0], p[1], p[2], p[3]};
}

bool near(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

namespace {
// RENDER_TEST_OUTPUT keeps the pictures; otherwise their folder goes when the test program ends.
std::string outputFolder() {
    // Built on the first save and kept until the program exits, so pictures from different tests
    // end up together.
    static const testing_support::ScreenshotFolder folder("RENDER_TEST_OUTPUT");
    return folder.path();
}
} // namespace

std::string savePicture(engine::RenderTexture& target, const std::string& name) {
    std::string path = outputFolder() + "/" + name + ".png";
    target.saveToFile(path);
    return path;
}

std::string saveScreen(const std::string& name) {
    std::string path = outputFolder() + "/" + name + ".png";
    engine::saveScreenshot(*engine::Director::getInstance()->getOpenGLView(), path);
    return path;
}

} // namespace render_test
