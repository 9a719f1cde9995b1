#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 as property lists and particle lists carry binary data.
class Base64 {
public:
    // Standard alphabet with '=' padding, on one line.
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    // Whitespace is skipped and the URL-safe digits ('-', '_') are accepted; nothing for any
    // other character, a digit after padding or a lone trailing digit.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

} // namespace engine
