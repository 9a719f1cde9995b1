#pragma once

#include <string>

namespace engine {
class Image;
}

// File helpers of the host bridges: the host's storage folder and the album's files.
class QNRFileUtility {
public:
    // The host's storage folder (QNRInternalLibManager::getSDCardPath); empty without a host.
    static std::string getStoragePath();

    // Makes the last component of the path with permission bits 0777 (the file-creation mask set to 0
    // meanwhile); true when it was made or already exists. Missing parents are not made.
    static bool createDirectory(const std::string& path);

    // True for a name that stays inside the folder it is joined to: one component, not "." or "..".
    static bool isPlainName(const std::string& name);

    // Writes the image as a JPEG named stem + ".jpg" in the folder, or stem + "-2.jpg", "-3.jpg", ...
    // when the name is taken, so a photo never replaces another. Gives the path written, or the first
    // name tried when nothing could be written (then `saved` is false).
    static std::string saveNewJpeg(const engine::Image* image, const std::string& folder, const std::string& stem,
                                   bool& saved);
};
