#include "Classes/framework/AnalyticsJNI.h"

#include "Classes/framework/JNIHelper.h"

AnalyticsJNI* AnalyticsJNI::getInstance() {
    static AnalyticsJNI* instance = new AnalyticsJNI();
    return instance;
}

bool AnalyticsJNI::init(JNIEnv* env, jobject hostObject) {
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    JNIHelper::releaseHost(env, hostClass_, hostObject_);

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
    for (const auto& m : methods)
        this->*(m.id) = nullptr;

    jclass cls = (env && hostObject) ? env->GetObjectClass(hostObject) : nullptr;
    if (!cls) {
        JNIHelper::log("initial JNI Analytics class Failed!");
        return false;
    }
    hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, cls));
    hostObject_ = helper->makeGlobalRef(env, hostObject);
    if (!hostObject_) {
        JNIHelper::log("Cache JNI Analytics jobject Java Failed!");
        return false;
    }
    return lookUpHostMethods(env, hostClass_, *this, methods);
}

void AnalyticsJNI::sendScreenEvent(const std::string& screenName) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendScreenEventMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {screenName});
    env->CallVoidMethod(hostObject_, sendScreenEventMethod_, s[0]);
    JNIHelper::clearException(env, "sendScreenEvent");
}

void AnalyticsJNI::endSession() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, endSessionMethod_);
    if (!env) return;
    env->CallVoidMethod(hostObject_, endSessionMethod_);
    JNIHelper::clearException(env, "endSession");
}

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::string& value) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEventMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {eventName, value});
    env->CallVoidMethod(hostObject_, sendEventMethod_, s[0], s[1]);
    JNIHelper::clearException(env, "sendEvent");
}

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEventMapMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {eventName});
    jobject map = JNIHelper::newHashMap(env, &parameters, JNIHelper::MapText::Bytes);
    if (!map) return;
    env->CallVoidMethod(hostObject_, sendEventMapMethod_, s[0], map);
    JNIHelper::clearException(env, "sendEvent");
    env->DeleteLocalRef(map);
}

void AnalyticsJNI::sendEvent(const std::string& eventName, const std::string& first, const std::string& second,
                             long number) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEventLongMethod_);
    if (!env) return;
    JNIHelper::LocalStrings s(env, {eventName, first, second});
    env->CallVoidMethod(hostObject_, sendEventLongMethod_, s[0], s[1], s[2], static_cast<jlong>(number));
    JNIHelper::clearException(env, "sendEvent");
}

void AnalyticsJNI::setDebugMode(bool debug) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, setDebugModeMethod_);
    if (!env) return;
    env->CallVoidMethod(hostObject_, setDebugModeMethod_, static_cast<jboolean>(debug ? JNI_TRUE : JNI_FALSE));
    JNIHelper::clearException(env, "setDebugMode");
}

bool AnalyticsJNI::getDebugMode() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, getDebugModeMethod_);
    if (!env) return false;
    jboolean debug = env->CallBooleanMethod(hostObject_, getDebugModeMethod_);
    if (JNIHelper::clearException(env, "getDebugMode")) return false;
    return debug == JNI_TRUE;
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env,
                                                                                             jobject thiz) {
    AnalyticsJNI::getInstance()->init(env, thiz);
}

} // extern "C"
