/*
 * Keeps a texture with a framebuffer around it and draws into it by pushing that framebuffer onto
 * the current renderer's target stack. begin() and end() bracket the drawing, and drawing_ records
 * which side of the bracket we are on. The framebuffer is built on demand by ensureFramebuffer(),
 * which also puts back pixels saved before a context loss. Reading back flushes pending batches
 * first, and the image and file functions are built on that read-back.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

} // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    return create(width, height, PixelFormat::RGBA8888, kDepthStencilNone);
}

RefPtr<RenderTexture> RenderTexture::create(int width, int height, PixelFormat, uint32_t depthStencilFormat) {
    // An unknown format only causes a warning; any value other than kDepthStencilNone gets the
    // combined buffer.
    if (depthStencilFormat != kDepthStencilNone && depthStencilFormat != kDepth24Stencil8)
        ELOGW(kTag, "render texture: depth-stencil format 0x%x unknown; depth 24 / stencil 8 used", depthStencilFormat);
    RefPtr<RenderTexture> rt(new RenderTexture());
    if (!rt->initWithSize(width, height, depthStencilFormat != kDepthStencilNone)) return nullptr;
    return rt;
}

bool RenderTexture::initWithSize(int width, int height, bool depthStencil) {
    if (!Node::init()) return false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        ELOGE(kTag, "render texture of %dx%d refused", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    depthStencil_ = depthStencil;
    texture_ = Texture2D::createEmpty(width, height);
    if (!texture_) return false;
    texture_->setFilter(TextureFilter::Nearest);
    // The texture must exist by now, since the framebuffer attaches it by name, and clear() in
    // turn needs the framebuffer.
    if (!ensureFramebuffer()) return false;
    clear(0.f, 0.f, 0.f, 0.f);
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    sprite_->setFlippedY(true);
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() { dropGLObjects(true); }

void RenderTexture::dropGLObjects(bool contextAlive) {
    // After a context loss the names no longer mean anything, so they are only zeroed; a zero fbo_
    // makes ensureFramebuffer() build new ones.
    if (contextAlive) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depthStencilRb_) glDeleteRenderbuffers(1, &depthStencilRb_);
    }
    fbo_ = depthStencilRb_ = 0;
}

void RenderTexture::saveBeforeLoss() {
    if (fbo_) savedPixels_ = readPixels();
}

bool RenderTexture::ensureFramebuffer() {
    if (fbo_) return true;
    // This can run in the middle of a frame, so the caller's framebuffer binding is put back
    // whether or not the build succeeds.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    if (depthStencil_) {
        glGenRenderbuffers(1, &depthStencilRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ELOGE(kTag, "render texture %dx%d: framebuffer incomplete (0x%x)", width_, height_, status);
        dropGLObjects(true);
        return false;
    }
    // Reached only with a complete framebuffer: if the build fails, the saved copy stays for the
    // next attempt.
    if (!savedPixels_.empty()) {
        // Back from a context loss: the pixels saved before it.
        texture_->updatePixels(savedPixels_.data());
        savedPixels_.clear();
        savedPixels_.shrink_to_fit();
    }
    return true;
}

uint32_t RenderTexture::getFramebuffer() {
    ensureFramebuffer();
    return fbo_;
}

void RenderTexture::begin() {
    if (drawing_) {
        ELOGW(kTag, "render texture: begin while drawing; ignored");
        return;
    }
    if (!ensureFramebuffer()) return;
    // Passing depthStencil_ lets the renderer refuse stencil layers when there is no buffer to
    // hold them.
    Renderer::current().pushTarget(fbo_, 0, 0, width_, height_,
                                   Size(static_cast<float>(width_), static_cast<float>(height_)), depthStencil_);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1.f, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    // begin() leaves drawing_ false when the framebuffer cannot be built; clearing then would wipe
    // whatever target is bound. If drawing was already under way, the clear still goes ahead.
    if (!drawing_) return;
    glClearColor(r, g, b, a);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (depthStencil_) {
        glClearDepthf(depth);
        glClearStencil(stencil);
        // glClear obeys the write masks, so they are opened first; an enclosing clip may have
        // closed the stencil one.
        glStencilMask(0xFF);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    // Only a call that opened the bracket itself closes it; inside begin/end the picture stays
    // open for further nodes.
    bool own = !drawing_;
    if (own) begin();
    if (!drawing_) return;
    Renderer::current().visitRoot(*node);
    if (own) end();
}

void RenderTexture::end() {
    if (!drawing_) {
        ELOGW(kTag, "render texture: end without begin; ignored");
        return;
    }
    Renderer::current().popTarget();
    drawing_ = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (drawing_) {
        // Draws batched before this call must land before the clear, or they would appear on top
        // of it.
        Renderer::current().flush();
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

std::vector<uint8_t> RenderTexture::readPixels() {
    std::vector<uint8_t> pixels;
    // Drawing is batched, so without this flush the latest draws would be absent from the pixels.
    Renderer::flushCurrent();
    if (!ensureFramebuffer()) return pixels;
    pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // A GL error is logged but the buffer is still returned; an empty result means that the
    // framebuffer could not be built.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) ELOGE(kTag, "render texture read-back: GL error 0x%04X", error);
    return pixels;
}

size_t RenderTexture::countTransparentPixels(const uint8_t* rgba, size_t pixelCount) {
    // Whole pixels as words (alpha is the top byte on a little-endian machine, the bottom one
    // otherwise), in blocks of a fixed length so that the inner loop vectorises at -O2 too.
    constexpr size_t kBlock = 64;
    const uint32_t alphaMask = std::endian::native == std::endian::little ? 0xff000000u : 0x000000ffu;
    size_t transparent = 0, i = 0;
    for (; i + kBlock <= pixelCount; i += kBlock) {
        uint32_t words[kBlock];
        // memcpy reads the bytes as words without needing rgba to be aligned for uint32_t.
        std::memcpy(words, rgba + i * 4, sizeof words);
        uint32_t inBlock = 0;
        for (size_t k = 0; k < kBlock; ++k)
            inBlock += (words[k] & alphaMask) == 0;
        transparent += inBlock;
    }
    // The remainder after whole blocks: of 150 pixels, 128 go through two blocks and 22 through
    // here.
    for (; i < pixelCount; ++i)
        transparent += rgba[i * 4 + 3] == 0;
    return transparent;
}

float RenderTexture::getPercentageTransparent() {
    std::vector<uint8_t> pixels = readPixels();
    // -1 marks a failed read, distinct from 0 for a picture with no transparent pixel. For 100x50
    // with 1250 clear pixels the result is 25.
    if (pixels.empty()) return -1.f;
    const size_t transparent = countTransparentPixels(pixels.data(), pixels.size() / 4);
    return static_cast<float>(transparent) / static_cast<float>(static_cast<size_t>(width_) * height_) * 100.f;
}

RefPtr<Image> RenderTexture::newImage() {
    std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty()) return nullptr;
    std::vector<uint8_t> upright(pixels.size());
    size_t stride = static_cast<size_t>(width_) * 4;
    // Rows come bottom-up and images are top-down: with height 4, output row 0 is taken from row
    // 3.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&upright[static_cast<size_t>(y) * stride], &pixels[static_cast<size_t>(height_ - 1 - y) * stride],
                    stride);
    Texture2D::unpremultiply(upright.data(), upright.size() / 4);
    return Image::createFromRGBA(upright.data(), width_, height_);
}

bool RenderTexture::saveToFile(const std::string& path) {
    RefPtr<Image> image = newImage();
    if (!image) {
        ELOGE(kTag, "render texture: nothing to save to %s", path.c_str());
        return false;
    }
    return image->saveToFile(path, true);
}

void RenderTexture::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // After a context loss this restores the saved pixels before the sprite shows the texture.
    ensureFramebuffer();
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
