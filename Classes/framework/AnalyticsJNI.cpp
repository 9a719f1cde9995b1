/*
 * Turns analytics reports into calls on the Java host object. The host's nativeInit reaches init,
 * which stores the object and looks up the method IDs that the reports use later. Calls with only
 * text go through the guarded helpers of HostBinding, while those with a map, a number or a flag
 * repeat the same guard, call and exception check here. Until init has run, reports are dropped
 * and getDebugMode answers false.
 */
#include "Classes/framework/AnalyticsJNI.h"

bool AnalyticsJNI::init(JNIEnv* env, jobject hostObject) {
    // The sendEvent overloads share a name and are told apart by signature alone, so each
    // signature must match the Java declaration exactly.
    static const HostMethod<AnalyticsJNI> methods[] = {
        {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
         "JNI get Java method sendEvent(String, String) Failed!", &AnalyticsJNI::sendEventMethod_},
        {"sendEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V",
         "JNI get Java method sendEvent(String, HashMap) Failed!", &AnalyticsJNI::sendEventMapMethod_},
        // Unchecked: a host without it keeps every other method.
        {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V", nullptr,
         &AnalyticsJNI::sendEventLongMethod_},
        {"sendScreenEvent", "(Ljava/lang/String;)V", "JNI get Java method sendScreenEvent Failed!",
         &AnalyticsJNI::sendScreenEventMethod_},
        {"setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!", &AnalyticsJNI::setDebugModeMethod_},
        {"endSession", "()V", "JNI get Java method endSession Failed!", &AnalyticsJNI::endSessionMethod_},
        {"getDebugMode", "()Z", "JNI get Java method endSession Failed!", &AnalyticsJNI::getDebugModeMethod_},
    };
    return registerHost(
        env, hostObject, methods,
        {KeepObject::BeforeLookups, "initial JNI Analytics class Failed!", "Cache JNI Analytics jobject Java Failed!"});
}

void AnalyticsJNI::sendScreenEvent(const std::string& screenName) {
    callVoid({sendScreenEventMethod_, "sendScreenEvent", nullptr}, {screenName});
}

void AnalyticsJNI::endSession() { callVoid({endSessionMethod_, "endSession", nullptr}); }

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::string& value) {
    callVoid({sendEventMethod_, "sendEvent", nullptr}, {eventName, value});
}

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEventMapMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {eventName});
    // Bytes builds each Java string from raw bytes, so a four-byte UTF-8 character such as an
    // emoji survives, which NewStringUTF does not promise.
    jobject map = JNIHelper::newHashMap(env, &parameters, JNIHelper::MapText::Bytes);
    if (!map) return;
    env->CallVoidMethod(hostObject_, sendEventMapMethod_, s[0], map);
    JNIHelper::clearException(env, "sendEvent");
    // A thread attached from native code has no Java frame that would free this on return.
    env->DeleteLocalRef(map);
}

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::string& first, const std::string& second,
                             long number) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEventLongMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {eventName, first, second});
    // Java's J is 64 bits wide but long has 32 on 32-bit Android, and varargs do not convert,
    // hence the cast.
    env->CallVoidMethod(hostObject_, sendEventLongMethod_, s[0], s[1], s[2], static_cast<jlong>(number));
    JNIHelper::clearException(env, "sendEvent");
}

void AnalyticsJNI::setDebugMode(bool debug) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, setDebugModeMethod_);
    if (!env) return;
    env->CallVoidMethod(hostObject_, setDebugModeMethod_, static_cast<jboolean>(debug ? JNI_TRUE : JNI_FALSE));
    JNIHelper::clearException(env, "setDebugMode");
}

bool AnalyticsJNI::getDebugMode() { return callBoolean({getDebugModeMethod_, "getDebugMode", nullptr}, false); }

extern "C" {

// The VM finds this function by its name, which spells the Java package, class and method. init
// releases the local reference thiz once it has tried to make the global one, so thiz is not to be
// used afterwards.
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env,
                                                                                             jobject thiz) {
    AnalyticsJNI::getInstance()->init(env, thiz);
}

} // extern "C"
