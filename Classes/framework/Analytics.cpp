/*
 * Passes the game's analytics reports straight on to the AnalyticsJNI record, which makes the Java
 * calls. It holds no state of its own, so a report made before the host registers is lost, not
 * queued.
 */
#include "Classes/framework/Analytics.h"

#include "Classes/framework/AnalyticsJNI.h"

Analytics* Analytics::getInstance() {
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::sendScreenEvent(const std::string& screenName) {
    // The record is fetched for each call and not cached, because AnalyticsJNI::destroy() deletes
    // it and a kept pointer would dangle.
    AnalyticsJNI::getInstance()->sendScreenEvent(screenName);
}

void Analytics::endSession() { AnalyticsJNI::getInstance()->endSession(); }

void Analytics::sendEvent(const std::string& eventName, const std::string& value) {
    AnalyticsJNI::getInstance()->sendEvent(eventName, value);
}

void Analytics::sendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    AnalyticsJNI::getInstance()->sendEvent(eventName, parameters);
}

void Analytics::sendEvent(const std::string& eventName, const std::string& first, const std::string& second,
                          long number) {
    AnalyticsJNI::getInstance()->sendEvent(eventName, first, second, number);
}

void Analytics::setDebugMode(bool debug) { AnalyticsJNI::getInstance()->setDebugMode(debug); }

bool Analytics::getDebugMode() { return AnalyticsJNI::getInstance()->getDebugMode(); }
