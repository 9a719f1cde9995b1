/*
 * Makes the guarded Java calls for the bridge records. envFor checks the host object and the
 * method and does the logging; the call helpers then pass their arguments, call Java, clear a
 * thrown exception and return the answer or the fallback.
 */
#include "Classes/framework/HostBinding.h"

#include <vector>

#include "Classes/framework/JNIHelper.h"

// Runs when HostBridge::destroy() deletes the record. Without a VM the environment is null and
// releaseHost only resets the two fields.
HostBinding::~HostBinding() { JNIHelper::releaseHost(JNIHelper::getInstance()->getJNIEnv(), hostClass_, hostObject_); }

JNIEnv* HostBinding::envFor(const HostCall& call) const {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, call.method);
    if (!env) {
        if (call.missingLine) JNIHelper::log("%s", call.missingLine);
        return nullptr;
    }
    if (call.traceLine) JNIHelper::log("%s", call.traceLine);
    return env;
}

void HostBinding::callVoid(const HostCall& call, std::initializer_list<std::string> texts) const {
    JNIEnv* env = envFor(call);
    if (!env) return;
    JNIHelper::LocalStrings strings(env, texts);
    // The jvalues only copy the references held by strings, so strings must live until the call is
    // over. The array form of the call is used because the number of texts varies.
    std::vector<jvalue> arguments = strings.arguments();
    env->CallVoidMethodA(hostObject_, call.method, arguments.data());
    JNIHelper::clearException(env, call.name);
}

bool HostBinding::callBoolean(const HostCall& call, bool fallback) const {
    JNIEnv* env = envFor(call);
    if (!env) return fallback;
    jboolean answer = env->CallBooleanMethod(hostObject_, call.method);
    // After a throw the returned value means nothing, so the exception is checked before answer is
    // used.
    if (JNIHelper::clearException(env, call.name)) return fallback;
    return answer == JNI_TRUE;
}

int HostBinding::callInt(const HostCall& call, std::initializer_list<std::string> texts, int fallback) const {
    JNIEnv* env = envFor(call);
    if (!env) return fallback;
    JNIHelper::LocalStrings strings(env, texts);
    std::vector<jvalue> arguments = strings.arguments();
    jint answer = env->CallIntMethodA(hostObject_, call.method, arguments.data());
    if (JNIHelper::clearException(env, call.name)) return fallback;
    return answer;
}

float HostBinding::callFloat(const HostCall& call, float fallback) const {
    JNIEnv* env = envFor(call);
    if (!env) return fallback;
    jfloat answer = env->CallFloatMethod(hostObject_, call.method);
    if (JNIHelper::clearException(env, call.name)) return fallback;
    return answer;
}

std::string HostBinding::callString(const HostCall& call) const {
    JNIEnv* env = envFor(call);
    if (!env) return {};
    auto answer = static_cast<jstring>(env->CallObjectMethod(hostObject_, call.method));
    if (JNIHelper::clearException(env, call.name)) return {};
    // takeString also releases the local reference and turns null into an empty string.
    return JNIHelper::takeString(env, answer);
}
