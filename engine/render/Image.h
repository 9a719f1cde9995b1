#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// 8-bit RGBA pixels in memory, rows top-down, straight (non-premultiplied) alpha.
class Image : public Ref {
public:
    // Decodes a PNG or JPEG file (by its content, not its name). Null, with a log line, on failure.
    static RefPtr<Image> createFromFile(const std::string& path);
    static RefPtr<Image> createFromMemory(const uint8_t* data, size_t size, const std::string& nameForLog = "");
    // Copies width × height × 4 bytes of RGBA.
    static RefPtr<Image> createFromRGBA(const uint8_t* pixels, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLength() const { return pixels_.size(); }
    // True when the source had an alpha channel.
    bool hasAlpha() const { return hasAlpha_; }

    // Writes PNG (with alpha) or JPEG (RGB) by the path's extension; PNG when unknown.
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;
    std::vector<uint8_t> encodePng(bool keepAlpha = true) const;
    std::vector<uint8_t> encodeJpeg(int quality = 90) const;

    static ImageFormat formatForPath(const std::string& path);

private:
    Image() = default;
    bool decodePng(const uint8_t* data, size_t size, const std::string& name);
    bool decodeJpeg(const uint8_t* data, size_t size, const std::string& name);

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = true;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
