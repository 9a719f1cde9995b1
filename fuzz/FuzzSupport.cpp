/*
 * Common ground for the fuzz targets: quiet logs, files on disk for loaders that take a path, a GL
 * view without a window, and a check that ends the process. Setup that fails also aborts, so a
 * target doesn't run on without what it needs.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/platform/ViewConfig.h"
#include "engine/scene/Director.h"

namespace fuzz_support {

void quietLogs() {
    const char* keep = std::getenv("TOVANU_FUZZ_LOG");
    // Unset, empty and "0" all silence the log; any other value keeps it.
    if (keep && *keep && std::string(keep) != "0") return;
    engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
}

const std::string& scratchFolder() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovanu-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: no scratch folder");
            std::abort();
        }
        // atexit takes a plain function, so the lambda captures nothing and asks scratchFolder
        // again. The error_code form reports a failed removal without throwing during exit. After
        // an abort the handler doesn't run and the folder stays.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return new std::string(pattern + "/");
    }();
    return *folder;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only at that point is still caught by the
    // test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

std::string assetPack() {
    const char* pack = std::getenv("TOVANU_FUZZ_ASSETS");
    if (!pack || !*pack) return scratchFolder();
    std::string folder = pack;
    if (folder.back() != '/') folder += '/';
    return folder;
}

void installHeadlessView() {
    engine::ViewConfig& config = engine::ViewConfig::current();
    // The settings go in before the view is created.
    config.headless = true;
    config.frameSize = {64.f, 64.f};
    engine::RefPtr<engine::GLView> view = engine::GLView::create("fuzz");
    if (!view) {
        std::fprintf(stderr, "fuzz: no headless GL view\n");
        std::abort();
    }
    engine::Director::getInstance()->setOpenGLView(view);
}

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

} // namespace fuzz_support
