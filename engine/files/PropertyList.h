#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// XML property lists, the format of configuration, atlas, particle and settings files:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0"><dict><key>name</key><string>pan</string> ...</dict></plist>
//
// The <plist> wrapper may be left out (a bare <dict> or <array> root).
// Elements: dict (key/value pairs; a repeated key keeps the later value), array, string,
// integer (32-bit), real (read as double), true, false, and date and data read as strings
// (data with its whitespace removed). "{x,y}" points are plain strings.
// Malformed input (bad XML, unknown elements, a key without a value, text where it does not
// belong, nesting deeper than kMaxDepth, entity declarations, more than kMaxBytes) yields
// nothing and one error line naming the source; entities are never expanded.
class PropertyList {
public:
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // The root value, or Null when malformed. `sourceName` names the input in the log.
    static Value parse(std::string_view xml, const std::string& sourceName);
    // Like parse, for a root that must be a dict (an array); anything else gives an empty result.
    static ValueMap parseMap(std::string_view xml, const std::string& sourceName);
    static ValueVector parseVector(std::string_view xml, const std::string& sourceName);

    // The document holding `root`. Dict keys are sorted so the output is stable; null values
    // have no plist form and are left out (with a warning).
    static std::string serialize(const Value& root);
};

} // namespace engine
