/*
 * Creates, uploads and rebuilds GL textures of premultiplied RGBA pixels. The factories check the
 * size, then upload makes a GL name and fills it. A zero name_ means that no GL texture exists,
 * and getName uploads again when it meets one. What it uploads depends on what was kept: copy_
 * first, then the file at path_, and otherwise bare storage. Deleting a texture or changing its
 * filter or pixels flushes the current renderer first.
 */
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";
constexpr int kMaxSize = 16384;

// The largest accepted texture takes 16384 · 16384 · 4 = 1073741824 bytes, so the byte counts
// computed below stay in range.
bool validSize(int w, int h) { return w > 0 && h > 0 && w <= kMaxSize && h <= kMaxSize; }

} // namespace

void Texture2D::premultiply(uint8_t* p, size_t count) {
    for (size_t i = 0; i < count; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100.
        p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
    }
}

void Texture2D::unpremultiply(uint8_t* p, size_t count) {
    for (size_t i = 0; i < count; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        // With zero alpha the colour cannot be recovered, and the division below would be by zero.
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        // Half of alpha is added to round: 100 at alpha 128 gives (25500 + 64) / 128 = 199. The
        // cap matters when a channel exceeds its alpha: 200 at alpha 100 comes to 510, which would
        // wrap in a byte.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

RefPtr<Texture2D> Texture2D::createWithImage(const Image* image) {
    if (!image || image->getDataLength() == 0) {
        ELOGE(kTag, "texture from an empty image refused");
        return nullptr;
    }
    // Works on a copy, so the caller's image keeps its straight alpha.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLength());
    premultiply(pixels.data(), pixels.size() / 4);
    return createWithPremultipliedData(pixels.data(), image->getWidth(), image->getHeight());
}

RefPtr<Texture2D> Texture2D::createWithPremultipliedData(const uint8_t* pixels, int width, int height) {
    if (!pixels || !validSize(width, height)) {
        ELOGE(kTag, "texture of %dx%d refused", width, height);
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    // Kept so that a texture without a file can be rebuilt; setSourcePath releases it once there
    // is one.
    t->copy_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    if (!t->upload(t->copy_.data())) return nullptr;
    return t;
}

RefPtr<Texture2D> Texture2D::createEmpty(int width, int height) {
    if (!validSize(width, height)) {
        ELOGE(kTag, "texture of %dx%d refused", width, height);
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    // Marks a texture whose pixels are not kept anywhere. After a context loss it comes back with
    // undefined contents and has to be drawn again.
    t->storageOnly_ = true;
    if (!t->upload(nullptr)) return nullptr;
    return t;
}

Texture2D::~Texture2D() { dropGLObjects(true); }

void Texture2D::dropGLObjects(bool contextAlive) {
    // After a context loss the name means nothing any more, so it is only zeroed, and getName will
    // make a new one.
    if (name_ && contextAlive) {
        Renderer::flushCurrent();
        // GL may hand a deleted name out again. A state cache that still listed it as bound could
        // then skip binding the new texture.
        GLStateCache::forgetTexture(name_);
        glDeleteTextures(1, &name_);
    }
    name_ = 0;
}

bool Texture2D::upload(const uint8_t* pixels) {
    glGenTextures(1, &name_);
    if (!name_) {
        ELOGE(kTag, "no GL texture could be made (no context?)");
        return false;
    }
    GLStateCache::bindTexture(0, name_);
    // The rows are tightly packed, and this setting is shared by the whole context. Under an
    // alignment of 8, a row of 3 pixels (12 bytes) would be read as if 4 bytes of padding
    // followed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    return true;
}

void Texture2D::applyFilter() {
    // Works on the texture currently bound, so callers bind first. GL's default minifying filter
    // expects mipmaps; with only level 0 uploaded, the texture would be incomplete without this
    // call.
    GLint f = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

uint32_t Texture2D::getName() {
    if (name_) return name_;
    if (!copy_.empty()) {
        upload(copy_.data());
    } else if (!path_.empty() && !storageOnly_) {
        RefPtr<Image> image = Image::createFromFile(path_);
        std::vector<uint8_t> pixels;
        // The size has already been handed out through the getters, so a file whose dimensions
        // have changed is not used. Transparent pixels of the old size take its place.
        if (image && image->getWidth() == width_ && image->getHeight() == height_) {
            pixels.assign(image->getData(), image->getData() + image->getDataLength());
            premultiply(pixels.data(), pixels.size() / 4);
        } else {
            ELOGE(kTag, "texture %s could not be rebuilt; shown transparent", path_.c_str());
            pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        }
        upload(pixels.data());
    } else {
        upload(nullptr);
    }
    return name_;
}

void Texture2D::setFilter(TextureFilter filter) {
    if (filter_ == filter) return;
    Renderer::flushCurrent();
    filter_ = filter;
    // Without a GL texture the choice is only remembered; the next upload applies it.
    if (!name_) return;
    GLStateCache::bindTexture(0, name_);
    applyFilter();
}

void Texture2D::setSourcePath(const std::string& path) {
    path_ = path;
    if (!path.empty() && !storageOnly_) copy_.clear();
    // Clearing a vector keeps its capacity; this asks for the memory back.
    copy_.shrink_to_fit();
}

void Texture2D::updatePixels(const uint8_t* premultiplied) {
    if (!premultiplied) return;
    Renderer::flushCurrent();
    // getName prefers copy_ to the file, so after a loss the replaced pixels return and not the
    // file's. It is set before getName below, which may have to rebuild from it.
    if (!storageOnly_) copy_.assign(premultiplied, premultiplied + static_cast<size_t>(width_) * height_ * 4);
    GLStateCache::bindTexture(0, getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
}

} // namespace engine
