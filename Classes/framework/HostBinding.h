#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

// The host class and object a bridge record calls, and the guarded calls every record makes:
// nothing reaches the host while its object or the method is missing, and an exception the
// host throws is cleared and logged.
class HostBinding {
public:
    HostBinding(const HostBinding&) = delete;
    HostBinding& operator=(const HostBinding&) = delete;

protected:
    // One host method as a record calls it.
    struct HostCall {
        jmethodID method;
        // What a cleared exception is logged after.
        const char* name;
        // Logged when the host object or the method is missing; null: nothing.
        const char* missingLine;
        // Logged before the call; null: nothing.
        const char* traceLine = nullptr;
    };

    HostBinding() = default;
    ~HostBinding();

    // The environment for the call, or null (with the call's missing line) when it cannot be made.
    JNIEnv* envFor(const HostCall& call) const;

    // The texts go to the host as strings, in order; they are the method's only arguments.
    void callVoid(const HostCall& call, std::initializer_list<std::string> texts = {}) const;
    bool callBoolean(const HostCall& call, bool fallback) const;
    int callInt(const HostCall& call, std::initializer_list<std::string> texts, int fallback) const;
    float callFloat(const HostCall& call, float fallback) const;
    // Empty when the host is missing, throws or answers null.
    std::string callString(const HostCall& call) const;

    jclass hostClass_ = nullptr;
    jobject hostObject_ = nullptr;
};
