#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The picture bytes inside a particle list: base64 text of a gzip'd (or zlib'd, or plain) image
// file. Whitespace in the text is ignored.
class EmbeddedImageData {
public:
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

    // Empty, with `error` set, when the text is not base64 or the data does not inflate.
    static std::vector<uint8_t> decode(std::string_view base64Text, std::string* error = nullptr);
    // Inflates gzip or zlib data; other bytes come back as they are.
    static std::vector<uint8_t> inflateIfCompressed(const std::vector<uint8_t>& bytes, bool* ok);
};

} // namespace engine
