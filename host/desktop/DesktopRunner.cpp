/*
 * Sets up the engine for a desktop run, starts the game and drives its frames until it ends. View
 * settings, clock mode and folders are put in place first, because the game creates its view and
 * reads its files while launching. Control then goes to one of two loops: a headless one that
 * plays a fixed number of frames and saves screenshots, or a windowed one paced by the frame
 * clock. Both call the frame hook before polling events and stepping, and both return the exit
 * code.
 */
#include "DesktopRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/ViewConfig.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"

namespace tovanu {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Returns the folder to use, or an empty string when it cannot be made, which the caller takes as
// failure. A folder asked for may already exist.
std::string makeScreenshotDir(const std::string& asked) {
    std::error_code ec;
    if (!asked.empty()) {
        fs::create_directories(asked, ec);
        return ec ? std::string() : asked;
    }
    std::string pattern = (fs::temp_directory_path(ec) / "tovanu-screens-XXXXXX").string();
    // mkdtemp overwrites the X's in place with a unique suffix, so the pattern holds the real
    // folder name afterwards.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

int runHeadless(const LaunchOptions& options, engine::Director& director, const FrameHook& beforeEachFrame) {
    std::string dir = makeScreenshotDir(options.screenshotDir);
    if (dir.empty()) {
        std::fprintf(stderr, "tovanu: cannot create the screenshot folder\n");
        return 1;
    }
    std::printf("tovanu: no window; playing %g s headless, screenshots in %s\n", options.seconds, dir.c_str());
    std::fflush(stdout);
    double interval = director.getAnimationInterval();
    // Game time is turned into frame counts. With an interval of 1/60 s, 5 s gives 300 frames and
    // a screenshot spacing of 1 s gives 60, so shots fall on frames 60, 120, 180, 240 and 300.
    long frames = std::lround(options.seconds / interval);
    // At least 1: a spacing shorter than half a frame would round to 0 and the remainder below
    // would divide by zero.
    long every = std::max(1L, std::lround(options.screenshotEvery / interval));
    int shot = 0;
    for (long f = 1; f <= frames && !director.hasEnded(); ++f) {
        if (beforeEachFrame) beforeEachFrame();
        if (engine::GLView* view = director.getOpenGLView()) view->pollEvents(director);
        director.stepFrame();
        // The last planned frame is saved even off the beat: 150 frames with a spacing of 60 give
        // shots at 60, 120 and 150.
        if (f % every == 0 || f == frames) {
            char name[64];
            std::snprintf(name, sizeof name, "frame-%03d-%06ld.png", ++shot, f);
            if (engine::GLView* view = director.getOpenGLView())
                if (!engine::saveScreenshot(*view, (fs::path(dir) / name).string())) return 1;
        }
    }
    std::printf("tovanu: wrote %d screenshots to %s\n", shot, dir.c_str());
    return 0;
}

int runWindowed(engine::Director& director, const FrameHook& beforeEachFrame) {
    while (!director.hasEnded()) {
        if (beforeEachFrame) beforeEachFrame();
        // Fetched anew on each pass, since the hook or the previous frame may have changed the
        // view; without one the loop ends normally.
        engine::GLView* view = director.getOpenGLView();
        if (!view) break;
        view->pollEvents(director);
        director.mainLoop();
        engine::FrameClock::shared().waitForNextFrame();
    }
    return 0;
}

} // namespace

int runDesktop(const LaunchOptions& options) { return runDesktop(options, {}); }

int runDesktop(const LaunchOptions& options, const FrameHook& beforeEachFrame) {
    if (options.verbose) engine::setLogThreshold(engine::LogPriority::Debug);

    engine::ViewConfig& config = engine::ViewConfig::current();
    config.frameSize = {static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)};
    // Without a display the run turns headless even if a window was wanted. The fixed clock step,
    // the audio driver and the choice of loop all follow this value, not the option.
    config.headless = options.headless || !hasDisplay();
    config.windowTitle = options.windowTitle;
    config.frameFromWindow = !options.frameChosen;
    engine::FrameClock::shared().setFixedStep(config.headless);
    // A headless run plays into the recorder only; it does not probe the machine's sound cards.
    if (config.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine::FileUtils& files = *engine::FileUtils::getInstance();
    files.setAssetRoot(options.assetDir);
    // Left alone when no folder was given, so the engine keeps its own default.
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);

    engine::engine_app_init(nullptr);
    engine::Application* app = engine::Application::getInstance();
    engine::Director& director = *engine::Director::getInstance();
    if (app) {
        app->initGLContextAttrs();
        if (!app->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "tovanu: the game did not start\n");
            return 1;
        }
    } else {
        // No game in this build: an empty engine loop on a view of our own.
        if (engine::RefPtr<engine::GLView> view = engine::GLView::create("tovanu")) director.setOpenGLView(view);
        director.setClearColor({0.98f, 0.85f, 0.55f, 1.f});
    }
    // Checked after both branches, as a game can report a good launch and still have set no view.
    if (!director.getOpenGLView()) {
        std::fprintf(stderr, "tovanu: no OpenGL ES 3 drawing surface could be made (see the log above)\n");
        return 1;
    }
    // The code is kept rather than returned at once, so that the settings are flushed after a
    // failed headless run too.
    int code =
        config.headless ? runHeadless(options, director, beforeEachFrame) : runWindowed(director, beforeEachFrame);
    // Settings written without a flush (the game has one) must still reach the disk.
    if (engine::UserDefault* settings = engine::UserDefault::getInstance(); settings->hasUnsavedChanges())
        settings->flush();
    return code;
}

} // namespace tovanu
