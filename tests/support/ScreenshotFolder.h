#pragma once

#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

// Where a test writes its screenshots: the folder named by an environment variable when it is
// set (made if need be and kept, for a person to look at), otherwise a fresh temporary folder
// removed with this object, so that plain test runs leave nothing behind.
class ScreenshotFolder {
public:
    explicit ScreenshotFolder(const char* variable = "TOVANU_SCREENSHOT_DIR");

    const std::string& path() const { return path_; }
    bool isKept() const { return !temporary_; }

private:
    std::unique_ptr<TempDir> temporary_;
    std::string path_;
};

} // namespace testing_support
