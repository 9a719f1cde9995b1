/*
 * Turns a file name into its full path, keeping the name as given when the lookup yields nothing.
 */
#include "engine/render/ResourcePath.h"

#include "engine/files/FileUtils.h"

namespace engine {

std::string ResourcePath::resolve(const std::string& path) {
    if (path.empty()) return path;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

} // namespace engine
