#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// Picture files made in memory for the decoders: every PNG colour type and depth, JPEGs in
// every colour space, and hostile files that declare far more than they hold.

// PNG colour types and JPEG colour spaces as the formats number them.
enum PngColour { kPngGrey = 0, kPngRgb = 2, kPngPalette = 3, kPngGreyAlpha = 4, kPngRgba = 6 };
enum class JpegColour { Grey, Rgb, Cmyk, Ycck };

struct PngSpec {
    int width = 1, height = 1;
    int colour = kPngRgba;
    int bitDepth = 8;
    // Rows top-down exactly as stored: samples of bitDepth bits, packed, 16-bit ones big-endian.
    std::vector<uint8_t> rows;
    std::vector<uint8_t> palette; // RGB triples, for kPngPalette
    int transparentGrey = -1;     // a tRNS chunk for a grey picture when 0 or more
    bool interlaced = false;
};
std::vector<uint8_t> pngFile(const PngSpec& spec);

struct JpegSpec {
    int width = 1, height = 1;
    JpegColour colour = JpegColour::Rgb;
    // Samples top-down: 1 per pixel for grey, 3 for RGB, 4 (C, M, Y, K) for CMYK and YCCK, stored
    // as they are (Adobe's inverted CMYK is given inverted).
    std::vector<uint8_t> samples;
    bool progressive = false;
    int quality = 100;
};
std::vector<uint8_t> jpegFile(const JpegSpec& spec);

// A valid-looking PNG whose header declares width × height, with a few bytes of image data.
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height);
// 44 bytes: a 1 × 1 header, then a text chunk that claims almost 2 GB.
std::vector<uint8_t> pngWithHugeTextChunk();
// A small JPEG whose frame header is rewritten to declare width × height (under 1 KB).
std::vector<uint8_t> jpegDeclaring(uint16_t width, uint16_t height, bool progressive);
// The JPEG with `count` stray bytes before its frame marker, on which libjpeg only warns.
std::vector<uint8_t> withStrayBytesBeforeFrame(std::vector<uint8_t> jpeg, size_t count);

} // namespace testing_support
