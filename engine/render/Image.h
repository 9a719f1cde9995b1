#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// 8-bit RGBA pixels in memory, rows top-down, straight (non-premultiplied) alpha.
//
// Decoding takes every file as hostile: the declared size is checked against
// kMaxDecodedDimension before any pixel memory is reserved, the libraries' own allocations are
// capped (see Image.cpp), and no failure, running out of memory included, gets past the loader:
// the result is null with a log line. PNG of any colour type; JPEG in grey, colour, CMYK and YCCK.
class Image : public Ref {
public:
    // Largest width or height of a decoded picture. A picture is only of use as a texture, and
    // 4096 is what every GL ES 3 phone the game targets takes (the standard promises only 2048,
    // the GPUs of those phones take 4096 to 16384); the game's pictures and photos are far smaller.
    // At this size one picture needs 64 MiB, which such a phone can give.
    static constexpr int kMaxDecodedDimension = 4096;
    // Largest picture file read: more than a PNG of kMaxDecodedDimension squared in 16-bit RGBA.
    static constexpr size_t kMaxFileBytes = 160u << 20;

    // Decodes a PNG or JPEG file (by its content, not its name). Null, with a log line, on failure.
    static RefPtr<Image> createFromFile(const std::string& path);
    static RefPtr<Image> createFromMemory(const uint8_t* data, size_t size, const std::string& nameForLog = "");
    // Copies width × height × 4 bytes of RGBA (the engine's own pixels: screens and targets).
    static RefPtr<Image> createFromRGBA(const uint8_t* pixels, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLength() const { return pixels_.size(); }
    // True when the source had an alpha channel.
    bool hasAlpha() const { return hasAlpha_; }

    // Writes PNG (with alpha) or JPEG (RGB) by the path's extension; PNG when unknown. The file
    // is replaced only by a complete new one (AtomicFile): on failure the old one is kept.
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
