/*
 * Writes a temporary file beside the target and renames it over the target. Each step runs only if
 * the earlier ones succeeded, and the first failure sets the reason. Syncing before the rename
 * matters: otherwise a crash could leave the new name pointing at missing data.
 */
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Loops because write may accept only part of the data; an interrupted call is retried, and a zero
// result ends the loop as a failure.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string failure(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

} // namespace

bool AtomicFile::replace(const std::string& path, const void* data, size_t size, std::string& reason) {
    const std::string temp = temporaryPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        reason = failure("cannot open", temp);
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size);
    if (!ok) reason = failure("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        reason = failure("cannot sync", temp);
        ok = false;
    }
    // Always closes, but keeps an earlier reason.
    if (::close(fd) != 0 && ok) {
        reason = failure("cannot close", temp);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        reason = failure("cannot rename", temp);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Best effort: the file is already replaced, so the result stays true.
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
