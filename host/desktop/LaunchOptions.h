#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovanu {

// What the desktop launcher is asked to do, from its command line.
struct LaunchOptions {
    int frameWidth = 1080;
    int frameHeight = 1920;
    bool frameChosen = false; // --frame given: the frame is that size in a window too
    // Headless: no window, fixed 1/60 s frames, screenshots written to a folder.
    bool headless = false;
    double seconds = 5.0;       // headless run length in game time
    double screenshotEvery = 1.0; // headless: seconds of game time between screenshots
    std::string screenshotDir;
    std::string assetDir;
    std::string dataDir;
    std::string albumDir;
    bool verbose = false;
    bool help = false;
    // What the window's title bar shows: the game's name; empty: the name of the game's view.
    std::string windowTitle = "Tovanu";
};

// Parses the arguments (without the program name). On failure returns nothing and
// puts a message for the user in `error`.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

// The help text; its usage line names the program.
std::string launchUsage(const std::string& program);

} // namespace tovanu
