/*
 * Keeps the Java method IDs and declares the reports that use them, with the single instance and
 * the host references coming from HostBridge and HostBinding. nativeInit must run before a report
 * can reach Java.
 */
#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "Classes/framework/HostBridge.h"

// Bridge record of the host class com.common.android.analyticscenter.AnalyticsCenterJni.
// Reports made while the host is missing are dropped without a word.
class AnalyticsJNI final : public HostBridge<AnalyticsJNI> {
public:
    bool init(JNIEnv* env, jobject hostObject);

    void sendScreenEvent(const std::string& screenName);
    void endSession();
    void sendEvent(const std::string& eventName, const std::string& value);
    void sendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    void sendEvent(const std::string& eventName, const std::string& first, const std::string& second, long number);
    void setDebugMode(bool debug);
    bool getDebugMode();

private:
    friend class HostBridge<AnalyticsJNI>;
    AnalyticsJNI() = default;
    ~AnalyticsJNI() = default;

    // Null until init finds the method, and a call with a null ID is skipped. The IDs stay valid
    // because hostClass_ holds the class through a global reference.
    jmethodID sendEventMethod_ = nullptr;
    jmethodID sendEventMapMethod_ = nullptr;
    jmethodID sendEventLongMethod_ = nullptr;
    jmethodID sendScreenEventMethod_ = nullptr;
    jmethodID setDebugModeMethod_ = nullptr;
    jmethodID endSessionMethod_ = nullptr;
    jmethodID getDebugModeMethod_ = nullptr;
};

extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env, jobject thiz);
}
