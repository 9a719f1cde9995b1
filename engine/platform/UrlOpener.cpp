/*
 * Passes web addresses to one process-wide handler; openURL returns its answer, or false while
 * none is set.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
UrlOpener::Handler& handler() {
    // Built on first use, so it exists whenever setHandler is first called.
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::openURL(const std::string& url) {
    if (!handler()) {
        ELOGI("platform", "openURL %s: no opener on this platform", url.c_str());
        return false;
    }
    return handler()(url);
}

void UrlOpener::setHandler(Handler h) { handler() = std::move(h); }

} // namespace engine
