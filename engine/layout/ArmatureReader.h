#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/layout/ArmatureData.h"

namespace engine {

// Parses the ".ExportJson" JSON of FORMATS.md. A malformed file logs one line (source and JSON
// path) and gives nothing.
class ArmatureReader {
public:
    static std::optional<ArmatureFileData> parse(std::string_view text, std::string_view source);
    // Same, with the reason instead of a log line (the format checker prints it).
    static std::optional<ArmatureFileData> parseWithError(std::string_view text, std::string* error);
};

} // namespace engine
