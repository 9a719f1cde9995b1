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
// integer (64-bit), real (read as double), true, false, date ("2024-05-01T10:00:00Z", read as a
// Date) and data (base64, read as Data). "{x,y}" points are plain strings.
// A malformed document (bad XML, unknown elements, a key without a value, text where it does
// not belong, nesting deeper than kMaxDepth, entity declarations, more than kMaxBytes) yields
// nothing and one error line naming the source; entities are never expanded. A value whose
// text cannot be read (an integer beyond 64 bits, a bad real, date or base64) is left out with
// one warning line for the document; the rest is read.
class PropertyList {
public:
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // The root value, or Null when malformed. `sourceName` names the input in the log.
    static Value parse(std::string_view xml, const std::string& sourceName);
    // Like parse, for a root that must be a dict (an array); anything else gives an empty result.
    static ValueMap parseMap(std::string_view xml, const std::string& sourceName);
    static ValueVector parseVector(std::string_view xml, const std::string& sourceName);

    // The XML 1.0 document holding `root`. Dict keys are sorted so the output is stable. Null
    // values have no plist form and are left out (with a warning); strings and keys that are not
    // valid UTF-8 or hold characters XML 1.0 cannot carry (NUL, most control characters) are
    // left out with an error line, never cut or written raw. A root left out is written as an
    // empty dict.
    static std::string serialize(const Value& root);
};

} // namespace engine
