#pragma once

#include <string>

namespace engine {

// Where the render module finds the files it is given by name.
class ResourcePath {
public:
    // The full path of a picture, font or atlas: through the file utilities' search paths,
    // or as given.
    static std::string resolve(const std::string& path);
};

} // namespace engine
