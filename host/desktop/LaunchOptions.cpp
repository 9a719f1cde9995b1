/*
 * Turns the command line into a LaunchOptions value, or into an error message for the user.
 * Arguments are read left to right over the defaults, and an option given twice keeps its last
 * value. Numbers go through strict helpers that accept a text only as a whole, and the first bad
 * argument ends the parse. Nothing is printed here: the caller shows the message and the help
 * text.
 */
#include "LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace tovanu {
namespace {

// Succeeds only if strtod consumes the whole text: "2.5" passes, "5s" stops at the s and fails. On
// failure out keeps its value.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920. Both sides must be whole numbers:
// "1080.5x1920" fails because 1080.5 differs from its int form. The outputs are written only once
// both sides have passed.
bool parseFrame(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    double dw = 0, dh = 0;
    if (!parseDouble(text.substr(0, x), dw) || !parseDouble(text.substr(x + 1), dh)) return false;
    if (dw < 1 || dh < 1 || dw > 16384 || dh > 16384 || dw != static_cast<int>(dw) || dh != static_cast<int>(dh))
        return false;
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
}

} // namespace

std::string launchUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --frame WxH          screen size in pixels (default: the window's, 1080x1920 headless)\n"
           "  --headless           no window: fixed 1/60 s frames, screenshots to a folder\n"
           "  --seconds S          headless run length in game seconds (default 5)\n"
           "  --screenshot-every S headless seconds between screenshots (default 1)\n"
           "  --screenshots DIR    where headless screenshots go (default: a new temporary folder)\n"
           "  --assets DIR         the built asset pack\n"
           "  --data DIR           the writable folder (default: $XDG_DATA_HOME/tovanu)\n"
           "  --album DIR          where saved photos go (default: <pictures>/Tovanu)\n"
           "  --verbose            debug log lines too\n"
           "  --help               this text\n";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Whatever comes next is taken, even a word starting with dashes.
        // The reference a still names the option afterwards, which the messages below rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not end the parse, so a bad argument after it is still reported as an error.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--frame") {
            if (!value(v)) return std::nullopt;
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                error = "--frame wants WIDTHxHEIGHT in whole pixels from 1 to 16384, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frameChosen = true;
        } else if (a == "--seconds" || a == "--screenshot-every") {
            if (!value(v)) return std::nullopt;
            double d = 0;
            // Written as a negated comparison so that NaN, which strtod accepts, is refused as
            // well; infinity fails the upper limit.
            if (!parseDouble(v, d) || !(d > 0) || d > 86400) {
                error = a + " wants a positive number of seconds, got \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--seconds" ? o.seconds : o.screenshotEvery) = d;
        } else if (a == "--screenshots") {
            if (!value(o.screenshotDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--album") {
            if (!value(o.albumDir)) return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace tovanu
