#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's way of opening a web address (a browser on the phone, a desktop opener). The
// host installs the handler; without one the request is only logged.
class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    // True when the handler took the address.
    static bool openURL(const std::string& url);
    // An empty handler goes back to logging only.
    static void setHandler(Handler handler);
};

} // namespace engine
