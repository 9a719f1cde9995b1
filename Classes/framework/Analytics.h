#pragma once

#include <map>
#include <string>

// The game's reports to the host's analytics (screens seen, events, end of session).
class Analytics {
public:
    static Analytics* getInstance();

    void sendScreenEvent(const std::string& screenName);
    void endSession();
    void sendEvent(const std::string& eventName, const std::string& value);
    void sendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    void sendEvent(const std::string& eventName, const std::string& first, const std::string& second, long number);
    void setDebugMode(bool debug);
    bool getDebugMode();

private:
    Analytics() = default;
};
