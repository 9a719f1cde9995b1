#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLResource.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// An off-screen RGBA8 picture of w × h pixels, one pixel per design unit, optionally with a
// depth-24/stencil-8 buffer (clipping nodes work inside it). Drawing is immediate: begin …
// visit(node) … end executes inside the calls, wherever they are made (touch handlers, action
// callbacks, several times a frame), and restores the framebuffer, viewport and GL state.
//
// As a node it shows its picture upright, centred on its position, through its sprite (which
// may be taken elsewhere and outlive it). Its texture has the bottom row at v = 0, so a plain
// sprite of that texture shows it upside down. Pixels read back exactly as drawn
// (premultiplied), rows bottom-up; images and saved files are upright with straight alpha.
class RenderTexture : public Node, public GLResource {
public:
    enum class PixelFormat { RGBA8888 };
    static constexpr uint32_t kDepthStencilNone = 0;
    static constexpr uint32_t kDepth24Stencil8 = 0x88F0; // GL_DEPTH24_STENCIL8

    // Starts fully transparent. Null, with a log line, for a size below 1 or too large.
    static RefPtr<RenderTexture> create(int width, int height);
    static RefPtr<RenderTexture> create(int width, int height, PixelFormat format, uint32_t depthStencilFormat);
    ~RenderTexture() override;

    // Draws into the picture until end(), keeping what is there.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    // Draws the node with its own local transform relative to the picture's lower-left corner,
    // ignoring its real ancestors; detached nodes and nodes off stage can be drawn. Between
    // begin and end (otherwise it begins and ends around the node).
    void visit(Node* node);
    using Node::visit;
    void end();
    bool isDrawing() const { return drawing_; }
    // Fills the whole picture at once (inside or outside begin/end).
    void clear(float r, float g, float b, float a);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    bool hasDepthStencil() const { return depthStencil_; }
    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    uint32_t getFramebuffer();

    // width × height × 4 bytes, rows bottom-up, premultiplied, exactly as stored.
    std::vector<uint8_t> readPixels();
    // Share of pixels whose alpha is exactly 0, in percent (0 to 100).
    float getPercentageTransparent();
    // Pixels of an RGBA8888 buffer whose alpha is 0; a loop the compiler vectorises.
    static size_t countTransparentPixels(const uint8_t* rgba, size_t pixelCount);
    // Upright, straight alpha; null when the pixels cannot be read.
    RefPtr<Image> newImage();
    // PNG with alpha, or JPEG by the extension; drops the path from the texture cache.
    bool saveToFile(const std::string& path);

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // For subclasses that add measurements: construct, then initWithSize, as create() does.
    RenderTexture() = default;
    bool initWithSize(int width, int height, bool depthStencil);
    void saveBeforeLoss() override;
    void dropGLObjects(bool contextAlive) override;

private:
    bool ensureFramebuffer();

    int width_ = 0, height_ = 0;
    bool depthStencil_ = false;
    uint32_t fbo_ = 0, depthStencilRb_ = 0;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
    std::vector<uint8_t> savedPixels_; // kept over a context loss
};

} // namespace engine
