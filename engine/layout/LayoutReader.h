#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/layout/LayoutData.h"

namespace engine {

// Parses the ".csb" JSON of FORMATS.md. A malformed file logs one line (source and JSON path)
// and gives nothing.
class LayoutReader {
public:
    static std::optional<LayoutData> parse(std::string_view text, std::string_view source);
    // Same, with the reason instead of a log line (the format checker prints it).
    static std::optional<LayoutData> parseWithError(std::string_view text, std::string* error);
};

} // namespace engine
