/*
 * Turns base64 text into picture bytes, inflating them when they start like gzip or zlib data.
 * Failures give an empty result.
 */
#include "engine/particles/EmbeddedImageData.h"

#include <zlib.h>

#include <optional>

#include "engine/base/Base64.h"

namespace engine {
namespace {

// A zlib header has method 8 in the low four bits and is a multiple of 31 as a big-endian pair:
// 0x78 0x9c is 30876 = 31 * 996. A PNG starts with 0x89, whose low bits are 9, so it passes
// through as plain.
bool isCompressed(const std::vector<uint8_t>& b) {
    if (b.size() < 2) return false;
    if (b[0] == 0x1f && b[1] == 0x8b) return true;               // gzip
    return (b[0] & 0x0f) == 8 && ((b[0] << 8) | b[1]) % 31 == 0; // zlib header
}

} // namespace

std::vector<uint8_t> EmbeddedImageData::inflateIfCompressed(const std::vector<uint8_t>& bytes, bool* ok) {
    *ok = true;
    if (!isCompressed(bytes)) return bytes;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // 32: accept gzip and zlib headers
        *ok = false;
        return {};
    }
    std::vector<uint8_t> out(std::max<size_t>(bytes.size() * 4, 4096));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.total_out == out.size()) {
            // Leaves with result still Z_OK, so hitting the size limit ends as a failure below.
            if (out.size() >= kMaxBytes) break;
            out.resize(std::min(out.size() * 2, kMaxBytes));
        }
        // Set again on each pass, because resize may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
    }
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    // Only a complete stream counts: input that ends early makes inflate return an error instead
    // of Z_STREAM_END.
    if (result != Z_STREAM_END) {
        *ok = false;
        return {};
    }
    out.resize(produced);
    return out;
}

std::vector<uint8_t> EmbeddedImageData::decode(std::string_view base64Text, std::string* error) {
    std::optional<std::vector<uint8_t>> raw = Base64::decode(base64Text);
    if (!raw || raw->empty()) {
        if (error) *error = "not base64";
        return {};
    }
    bool ok = false;
    std::vector<uint8_t> bytes = inflateIfCompressed(*raw, &ok);
    if (!ok) {
        if (error) *error = "compressed data does not inflate";
        return {};
    }
    return bytes;
}

} // namespace engine
