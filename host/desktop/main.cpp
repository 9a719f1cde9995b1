#include <cstdio>
#include <string>
#include <vector>

#include "DesktopRunner.h"
#include "LaunchOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tovanu::parseLaunchOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tovanu: %s\n%s", error.c_str(), tovanu::launchUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(tovanu::launchUsage(), stdout);
        return 0;
    }
    if (options->assetDir.empty()) options->assetDir = TOVANU_DEFAULT_ASSETS;
    return tovanu::runDesktop(*options);
}
