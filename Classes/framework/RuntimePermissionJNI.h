/*
 * Declares the native end of the permission bridge: a method that asks the Java host, and the
 * entry points the host calls. The exported names encode the Java package, class and method, so a
 * rename on one side alone breaks the link.
 */
#pragma once

#include <jni.h>

#include "Classes/framework/HostBridge.h"

// Bridge record of the host class com.common.android.permission.PermissionJNI.
class RuntimePermissionJNI final : public HostBridge<RuntimePermissionJNI> {
public:
    bool init(JNIEnv* env, jobject hostObject);
    void requestRuntimePermissions(int requestCode, long mask);

private:
    // The constructor and destructor are private, so the base needs this friendship to create and
    // destroy the object.
    friend class HostBridge<RuntimePermissionJNI>;
    RuntimePermissionJNI() = default;
    ~RuntimePermissionJNI() = default;

    jmethodID requestRuntimePermissionsMethod_ = nullptr;
};

extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv* env, jobject thiz,
                                                                                            jint requestCode,
                                                                                            jboolean granted);
}
