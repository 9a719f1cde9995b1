#pragma once

#include <jni.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Classes/framework/JNIFrame.h"

// The frame every host bridge stands on: the process's VM, and the checks made around each
// lookup and host call.
class JNIHelper : public JNIFrame {
public:
    // Null until a registration caches it.
    static JavaVM* stJavaVM;

    static JNIHelper* getInstance();
    ~JNIHelper() override;
    // Caches the VM of this environment. Every registration calls it, so no call meets a null VM.
    virtual bool init(JNIEnv* env);

    // Shared by the bridges.

    // A line of the bridges' log: error priority, tag "from jni".
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Clears a pending Java exception and logs it; true when there was one.
    static bool clearException(JNIEnv* env, const char* after);
    static JNIEnv* attach(JavaVM* vm);
    // The environment for a host call, or null when the host object or the method is missing.
    static JNIEnv* envForCall(jobject hostObject, jmethodID method);
    // A host string of the text (modified UTF-8); null, with the exception cleared, when it cannot be made.
    static jstring newString(JNIEnv* env, const std::string& text);
    // A copy of the host string's characters; empty for null. Releases the local reference.
    static std::string takeString(JNIEnv* env, jstring text);
    // Drops a record's previous registration so a second one leaks nothing.
    static void releaseHost(JNIEnv* env, jclass& hostClass, jobject& hostObject);

    // How the entries of a host hash map are made: modified UTF-8, or the text's raw bytes through
    // the host's String(byte[]).
    enum class MapText { Utf, Bytes };
    // A new java.util.HashMap filled in ascending key order (empty for null); null, logged, on failure.
    static jobject newHashMap(JNIEnv* env, const std::map<std::string, std::string>* entries, MapText text);

    // Host strings made for one call, released when the call is over.
    class LocalStrings {
    public:
        LocalStrings(JNIEnv* env, std::initializer_list<std::string> texts);
        ~LocalStrings();
        LocalStrings(const LocalStrings&) = delete;
        LocalStrings& operator=(const LocalStrings&) = delete;
        jstring operator[](std::size_t i) const { return i < strings_.size() ? strings_[i] : nullptr; }
        // The strings as the arguments of a host call, in order.
        std::vector<jvalue> arguments() const;

    private:
        JNIEnv* env_;
        std::vector<jstring> strings_;
    };

protected:
    JavaVM* frameVM() const override { return stJavaVM; }

private:
    JNIHelper() = default;
};

// One host method a record looks up at registration. A null failure line marks the lookup whose
// miss does not stop the registration.
template <class Record> struct HostMethod {
    const char* name;
    const char* signature;
    const char* failureLine;
    jmethodID Record::*id;
};

// Looks the methods up in order. The first miss logs its line and stops the registration: that
// method and every later one stay unset.
template <class Record, std::size_t N>
bool lookUpHostMethods(JNIEnv* env, jclass hostClass, Record& record, const HostMethod<Record> (&methods)[N]) {
    for (const HostMethod<Record>& m : methods)
        record.*(m.id) = nullptr;
    for (const HostMethod<Record>& m : methods) {
        jmethodID id = env->GetMethodID(hostClass, m.name, m.signature);
        JNIHelper::clearException(env, m.name);
        if (!id && m.failureLine) {
            JNIHelper::log("%s", m.failureLine);
            return false;
        }
        record.*(m.id) = id;
    }
    return true;
}
