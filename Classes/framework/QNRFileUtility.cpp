#include "Classes/framework/QNRFileUtility.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Classes/framework/QNRInternalLibManager.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

constexpr int kMostPhotosPerName = 999;

// False with errno set on failure.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC; // nothing written and no error: the device takes no more
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string QNRFileUtility::getStoragePath() { return QNRInternalLibManager::getInstance()->getSDCardPath(); }

bool QNRFileUtility::createDirectory(const std::string& path) {
    mode_t previous = ::umask(0);
    int result = ::mkdir(path.c_str(), 0777);
    int error = errno;
    ::umask(previous);
    if (result == 0 || error == EEXIST) return true;
    // A photo written into it fails later only with "no such file": the reason is told here.
    engine::logMessage(engine::LogPriority::Error, "album", "album folder %s could not be made: %s", path.c_str(),
                       std::strerror(error));
    return false;
}

bool QNRFileUtility::isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string QNRFileUtility::saveNewJpeg(const engine::Image* image, const std::string& folder, const std::string& stem,
                                        bool& saved) {
    saved = false;
    const std::string first = folder + "/" + stem + ".jpg";
    std::vector<std::uint8_t> bytes;
    if (image) bytes = image->encodeJpeg();
    if (bytes.empty()) {
        engine::logMessage(engine::LogPriority::Error, "album", "no picture to write to %s", first.c_str());
        return first;
    }
    int error = EEXIST; // every name up to the last one taken
    for (int n = 1; n <= kMostPhotosPerName; ++n) {
        std::string path = n == 1 ? first : folder + "/" + stem + "-" + std::to_string(n) + ".jpg";
        // O_EXCL: an existing photo is never opened for writing.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            break;
        }
        bool ok = writeAll(fd, bytes);
        error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            ::unlink(path.c_str());
            break;
        }
        saved = true;
        return path;
    }
    // The reason tells the parent what to mend: a read-only or full storage, an album that is no folder.
    engine::logMessage(engine::LogPriority::Error, "album", "photo %s could not be written: %s", first.c_str(),
                       std::strerror(error));
    return first;
}
