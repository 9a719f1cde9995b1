/*
 * Turns asset names into full paths and reads, writes, creates and removes files. Lookups and
 * reads go through one resolver, which tries the search paths and then the asset root; the
 * operations that change the disk skip it and demand absolute paths. Property lists add a size
 * limit on reading and hand the text to the parser. Failures are logged and reported as empty or
 * false results.
 */
#include "engine/files/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"

namespace engine {
namespace {

const char* const kTag = "files";
namespace fs = std::filesystem;

std::unique_ptr<FileUtils> gInstance;

// An empty path stays empty; adding a slash would turn it into the filesystem root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Desktop convention; an Android back end would answer the app's own data folder instead.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, since the writable path has to be absolute.
    if (dataHome && FileUtils::isAbsolutePath(dataHome)) return withTrailingSlash(dataHome) + "tovanu/";
    const char* home = std::getenv("HOME");
    if (!home || !FileUtils::isAbsolutePath(home)) {
        // With HOME unset or relative, the user's entry in the password database supplies the
        // folder.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && FileUtils::isAbsolutePath(home)) return withTrailingSlash(home) + ".local/share/tovanu/";
    // Last resort when no home folder is known: the system's temporary folder.
    std::error_code ec;
    std::string fallback = withTrailingSlash(fs::temp_directory_path(ec).string()) + "tovanu/";
    ELOGW(kTag, "no home folder; saving under %s", fallback.c_str());
    return fallback;
}

// Follows symbolic links, so a link to a file counts as a file. A status error counts as no match,
// and with neither flag set anything that exists matches.
bool matchesKind(const fs::path& p, bool wantFile, bool wantDirectory) {
    std::error_code ec;
    fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status)) return false;
    if (wantFile) return fs::is_regular_file(status);
    if (wantDirectory) return fs::is_directory(status);
    return true;
}

// Reads a whole regular file of at most maxBytes; on failure `reason` says why.
template <class Buffer> bool readWholeFile(const std::string& path, size_t maxBytes, Buffer& out, std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        reason = fs::exists(path, ec) ? "not a regular file" : "no such file";
        return false;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        reason = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A short read, for example of a file that shrank after its size was taken, counts as an
    // error. Clearing the buffer keeps partial content from the caller.
    if (failed || got != out.size()) {
        reason = "read error";
        out.clear();
        return false;
    }
    return true;
}

// Writes in place: opening truncates the file, so its old content is gone even when a later step
// fails. AtomicFile is the one that keeps the old content.
bool writeWholeFile(const void* data, size_t size, const std::string& path) {
    if (!FileUtils::isAbsolutePath(path)) {
        ELOGE(kTag, "refusing to write '%s': not a full path", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        ELOGE(kTag, "cannot write '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // Closing flushes buffered bytes, so a full disk may show up only here. fclose stands first in
    // the condition so that it runs even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) ELOGE(kTag, "cannot write '%s': %s", path.c_str(), std::strerror(errno));
    return ok;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    if (!gInstance) gInstance.reset(new FileUtils());
    return gInstance.get();
}

// Pointers obtained from getInstance earlier are invalid after this.
void FileUtils::destroyInstance() { gInstance.reset(); }

// Only computes the default paths; the writable folder is not created until getWritablePath is
// called.
FileUtils::FileUtils() {
    std::error_code ec;
    assetRoot_ = withTrailingSlash(fs::current_path(ec).string());
    writablePath_ = defaultWritablePath();
}

void FileUtils::setAssetRoot(const std::string& folder) {
    std::string root = folder;
    // A relative folder is fixed against the working directory of this moment, so a later change
    // of directory does not move the assets. An empty one stays empty.
    if (!root.empty() && !isAbsolutePath(root)) {
        std::error_code ec;
        root = fs::absolute(root, ec).string();
    }
    assetRoot_ = withTrailingSlash(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& p : paths)
        addSearchPath(p);
}

// Entries are compared after the slash is added, so "hd" and "hd/" are the same path. One already
// present keeps its position, even when atFront is set.
void FileUtils::addSearchPath(const std::string& path, bool atFront) {
    std::string entry = withTrailingSlash(path);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), entry) != searchPaths_.end()) return;
    if (atFront) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
}

// Returns the first candidate of the wanted kind, or an empty string. With asset root "/game/" and
// search path "hd/", the name "ui/../a.png" is tried as "/game/hd/a.png", then as "/game/a.png". A
// candidate of the wrong kind is passed over and the search goes on.
std::string FileUtils::resolve(const std::string& name, Kind kind) const {
    if (name.empty()) return {};
    const bool wantFile = kind == Kind::File;
    const bool wantDirectory = kind == Kind::Directory;
    if (isAbsolutePath(name)) return matchesKind(name, wantFile, wantDirectory) ? name : std::string();
    auto tryUnder = [&](const std::string& base) -> std::string {
        fs::path candidate = fs::path(base + name).lexically_normal();
        return matchesKind(candidate, wantFile, wantDirectory) ? candidate.string() : std::string();
    };
    for (const std::string& searchPath : searchPaths_) {
        std::string found = tryUnder(isAbsolutePath(searchPath) ? searchPath : assetRoot_ + searchPath);
        if (!found.empty()) return found;
    }
    return tryUnder(assetRoot_);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    // Returns before resolve, which would answer an empty string for an absolute name that does
    // not exist.
    if (isAbsolutePath(filename)) return filename;
    return resolve(filename, Kind::Any);
}

bool FileUtils::isFileExist(const std::string& filename) const { return !resolve(filename, Kind::File).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    return !resolve(dirPath, Kind::Directory).empty();
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<std::uint8_t> data;
    std::string path = resolve(filename, Kind::File);
    // Covers the case where resolve finds nothing and readWholeFile never runs to set a reason.
    std::string reason = "no such file";
    if (path.empty() || !readWholeFile(path, data.max_size(), data, reason))
        ELOGW(kTag, "cannot read '%s': %s", filename.c_str(), reason.c_str());
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    std::string path = resolve(filename, Kind::File);
    std::string reason = "no such file";
    if (path.empty() || !readWholeFile(path, text.max_size(), text, reason))
        ELOGW(kTag, "cannot read '%s': %s", filename.c_str(), reason.c_str());
    return text;
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const {
    return writeWholeFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& fullPath) const {
    return writeWholeFile(text.data(), text.size(), fullPath);
}

std::string FileUtils::getWritablePath() const {
    // The flag is set only on success, so a failed creation is tried again on the next call. The
    // path is returned either way.
    if (!writablePathReady_) writablePathReady_ = createDirectory(writablePath_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = folder.empty() ? defaultWritablePath() : withTrailingSlash(folder);
    // createDirectory refuses relative paths, so the folder is made absolute here.
    if (!isAbsolutePath(writablePath_)) {
        std::error_code ec;
        writablePath_ = withTrailingSlash(fs::absolute(writablePath_, ec).string());
    }
    // Makes the next getWritablePath create the new folder.
    writablePathReady_ = false;
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    if (!isAbsolutePath(fullPath)) {
        ELOGE(kTag, "refusing to create '%s': not a full path", fullPath.c_str());
        return false;
    }
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    // Success is judged by the folder being there, so one that already existed counts too.
    if (fs::is_directory(fullPath)) return true;
    ELOGE(kTag, "cannot create folder '%s': %s", fullPath.c_str(), ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (!isAbsolutePath(fullPath)) {
        ELOGE(kTag, "refusing to remove '%s': not a full path", fullPath.c_str());
        return false;
    }
    std::error_code ec;
    // Looks at the link itself, not its target, so a symbolic link to a folder passes this check
    // and only the link is removed.
    if (fs::is_directory(fs::symlink_status(fullPath, ec))) {
        ELOGW(kTag, "not removing '%s': it is a folder", fullPath.c_str());
        return false;
    }
    if (fs::remove(fullPath, ec)) return true;
    ELOGW(kTag, "cannot remove '%s': %s", fullPath.c_str(), ec ? ec.message().c_str() : "no such file");
    return false;
}

// Shared first step of both property list readers. It hands back the resolved path as well, which
// they pass to the parser along with the text. Unlike the general readers, it caps the size at
// PropertyList::kMaxBytes.
bool FileUtils::readPropertyListText(const std::string& filename, std::string& text, std::string& fullPath) const {
    fullPath = resolve(filename, Kind::File);
    std::string reason = "no such file";
    if (fullPath.empty() || !readWholeFile(fullPath, PropertyList::kMaxBytes, text, reason)) {
        ELOGE("plist", "cannot read property list '%s': %s", filename.c_str(), reason.c_str());
        return false;
    }
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string text, fullPath;
    if (!readPropertyListText(filename, text, fullPath)) return {};
    return PropertyList::parseMap(text, fullPath);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string text, fullPath;
    if (!readPropertyListText(filename, text, fullPath)) return {};
    return PropertyList::parseVector(text, fullPath);
}

// Takes a full path, as writeStringToFile does; a relative one is logged and gives false.
bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(PropertyList::serialize(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    return writeStringToFile(PropertyList::serialize(Value(vector)), fullPath);
}

} // namespace engine
