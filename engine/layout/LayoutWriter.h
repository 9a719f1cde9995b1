#pragma once

#include <string>

#include "engine/layout/LayoutData.h"

namespace engine {

// Writes layout data as ".csb" JSON that LayoutReader reads back to the same data.
class LayoutWriter {
public:
    static std::string toJson(const LayoutData& layout);
    static bool writeFile(const LayoutData& layout, const std::string& path);
};

} // namespace engine
