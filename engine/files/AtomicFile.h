#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file so that no reader, crash or full disk ever leaves it half written: the bytes go
// to "<path>.tmp" in the same folder, are synced to the disk and renamed over `path`, and the
// rename is synced too. On failure the old file is untouched, the temporary one is removed and
// `reason` says why (with the system's error text); nothing is logged here.
class AtomicFile {
public:
    static bool replace(const std::string& path, const void* data, size_t size, std::string& reason);
    static std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }
};

} // namespace engine
