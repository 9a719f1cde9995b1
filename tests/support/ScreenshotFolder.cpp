/*
 * Chooses the folder once, at construction, from the environment or a TempDir.
 */
#include "tests/support/ScreenshotFolder.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

ScreenshotFolder::ScreenshotFolder(const char* variable) {
    // A variable set to an empty string counts as unset.
    if (const char* asked = std::getenv(variable); asked && *asked) {
        std::error_code ec;
        std::filesystem::create_directories(asked, ec);
        path_ = asked;
        return;
    }
    temporary_ = std::make_unique<TempDir>();
    path_ = temporary_->path();
}

} // namespace testing_support
