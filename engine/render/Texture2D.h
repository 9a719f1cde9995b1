#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/GLResource.h"

namespace engine {

class Image;

enum class TextureFilter { Linear, Nearest };

// An RGBA8 GL texture holding premultiplied alpha, one texel per design unit, clamped at
// its edges. Rows are stored as given: image textures have their top row at v = 0, render
// targets their bottom row. Survives a context loss: it rebuilds from its file or its copy.
class Texture2D : public Ref, public GLResource {
public:
    // Premultiplies the image's straight alpha on upload. Null for a null or empty image.
    static RefPtr<Texture2D> createWithImage(const Image* image);
    // Pixels already premultiplied, width × height × 4 bytes, first row at v = 0.
    static RefPtr<Texture2D> createWithPremultipliedData(const uint8_t* pixels, int width, int height);
    // Storage only (render targets fill it).
    static RefPtr<Texture2D> createEmpty(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The GL name, rebuilt first if the context was lost.
    uint32_t getName();

    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return filter_; }

    // The file it came from (the cache's key), empty for made textures.
    const std::string& getPath() const { return path_; }
    // Rebuilds from this file after a loss instead of keeping a copy of the pixels.
    void setSourcePath(const std::string& path);

    // Replaces the pixels (premultiplied, same size).
    void updatePixels(const uint8_t* premultiplied);

    // Straight alpha to premultiplied, in place, rounded (c·a + 127) / 255.
    static void premultiply(uint8_t* rgba, size_t pixelCount);
    // Premultiplied to straight alpha, in place; inverse of premultiply on its results.
    static void unpremultiply(uint8_t* rgba, size_t pixelCount);

protected:
    void dropGLObjects(bool contextAlive) override;

private:
    Texture2D() = default;
    bool upload(const uint8_t* pixels);
    void applyFilter();

    uint32_t name_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    std::string path_;
    std::vector<uint8_t> copy_; // premultiplied pixels kept for a rebuild, when there is no file
    bool storageOnly_ = false;
};

} // namespace engine
