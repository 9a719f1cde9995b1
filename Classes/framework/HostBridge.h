#pragma once

#include <jni.h>

#include <cstddef>

#include "Classes/framework/HostBinding.h"
#include "Classes/framework/JNIHelper.h"

// The frame of a bridge record: one instance per run, its host binding and its registration.
// A record derives from HostBridge<Record> and befriends it, so its constructor and destructor
// can stay private.
template <class Record> class HostBridge : public HostBinding {
public:
    static Record* getInstance() {
        if (!instance_) instance_ = new Record();
        return instance_;
    }
    // Drops the record and its references (the host's nativeDestroy); the next use makes a fresh one.
    static void destroy() {
        delete instance_;
        instance_ = nullptr;
    }

protected:
    // When registration keeps the host object: before the lookups, so a partial host keeps the
    // methods found before its miss; or only after every lookup succeeded, so it keeps nothing.
    enum class KeepObject { BeforeLookups, AfterLookups };

    struct Registration {
        KeepObject keepObject;
        // Logged when the host object has no class.
        const char* noClassLine;
        // Logged when the host object cannot be kept.
        const char* noObjectLine;
    };

    HostBridge() = default;
    ~HostBridge() = default;

    // Drops an earlier registration, then caches the VM, the host's class and object and looks
    // the methods up; false, logged, when any of it fails.
    template <std::size_t N>
    bool registerHost(JNIEnv* env, jobject hostObject, const HostMethod<Record> (&methods)[N],
                      const Registration& registration) {
        JNIHelper* helper = JNIHelper::getInstance();
        helper->init(env);
        JNIHelper::releaseHost(env, hostClass_, hostObject_);
        Record& record = static_cast<Record&>(*this);
        for (const auto& m : methods)
            record.*(m.id) = nullptr;

        jclass cls = (env && hostObject) ? env->GetObjectClass(hostObject) : nullptr;
        if (!cls) {
            JNIHelper::log("%s", registration.noClassLine);
            return false;
        }
        hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, cls));
        const bool lookUpFirst = registration.keepObject == KeepObject::AfterLookups;
        if (lookUpFirst && !lookUpHostMethods(env, hostClass_, record, methods)) return false;
        hostObject_ = helper->makeGlobalRef(env, hostObject);
        if (!hostObject_) {
            JNIHelper::log("%s", registration.noObjectLine);
            return false;
        }
        return lookUpFirst || lookUpHostMethods(env, hostClass_, record, methods);
    }

private:
    inline static Record* instance_ = nullptr;
};
