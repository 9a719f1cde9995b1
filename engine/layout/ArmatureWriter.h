#pragma once

#include <string>

#include "engine/layout/ArmatureData.h"

namespace engine {

// Writes armature data as ".ExportJson" JSON that ArmatureReader reads back to the same data.
class ArmatureWriter {
public:
    static std::string toJson(const ArmatureFileData& file);
    static bool writeFile(const ArmatureFileData& file, const std::string& path);
};

} // namespace engine
