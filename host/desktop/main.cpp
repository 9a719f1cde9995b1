/*
 * Parses the command line, fills in what the build supplies and hands over to the desktop runner,
 * whose result becomes the exit code. A bad command line prints the error and the usage to stderr
 * and exits with 2; help goes to stdout and exits with 0.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopRunner.h"
#include "LaunchOptions.h"

int main(int argc, char** argv) {
    // This main serves more than one program: messages and help name the one that runs.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "tovanu";
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tovanu::parseLaunchOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), tovanu::launchUsage(program).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(tovanu::launchUsage(program).c_str(), stdout);
        return 0;
    }
#ifdef TOVANU_WINDOW_TITLE
    options->windowTitle = TOVANU_WINDOW_TITLE;
#endif
    // Filled in after parsing, so a folder given with --assets wins over the build's default.
    if (options->assetDir.empty()) options->assetDir = TOVANU_DEFAULT_ASSETS;
    return tovanu::runDesktop(*options);
}
