#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Where files are found and kept.
//
// A relative name resolves against each search path in order, then against the asset root;
// the first candidate that exists wins. Relative search paths are taken under the asset root,
// absolute ones as they are. Candidates are normalised lexically, so "folder/../name" works
// even where "folder" does not exist. Absolute names are used as they are.
// Writing, creating and removing take full paths; relative ones are refused, so nothing is
// ever written next to the program or into the asset folder by accident.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance (tests); the next getInstance starts from the defaults.
    static void destroyInstance();

    // Folder of the asset pack; defaults to the working directory. Kept with a trailing "/".
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Each path is kept with a trailing "/"; a path already present is not added twice.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool atFront = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file or folder, or "" when no candidate exists.
    // Absolute names come back unchanged, existing or not.
    std::string fullPathForFilename(const std::string& filename) const;
    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;

    // Empty (and a log line) when the file is missing or unreadable.
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Replace the file's content; the folder must exist.
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(std::string_view text, const std::string& fullPath) const;

    // The folder for saved files, ending in "/", created on first use. Default on the desktop:
    // $XDG_DATA_HOME/tovanu/, else ~/.local/share/tovanu/. An empty path restores the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& fullPath) const;
    // Removes one file (not a folder); true when it was removed.
    bool removeFile(const std::string& fullPath) const;

    // Property lists (see PropertyList); empty with one log line when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

private:
    FileUtils();
    enum class Kind { Any, File, Directory };
    std::string resolve(const std::string& name, Kind kind) const;
    bool readPropertyListText(const std::string& filename, std::string& text, std::string& fullPath) const;

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable bool writablePathReady_ = false;
};

} // namespace engine
