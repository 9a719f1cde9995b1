#pragma once

#include <jni.h>

// Bridge record of the host class com.common.android.permission.PermissionJNI.
class RuntimePermissionJNI {
public:
    static RuntimePermissionJNI* getInstance();
    bool init(JNIEnv* env, jobject hostObject);
    void requestRuntimePermissions(int requestCode, long mask);

private:
    RuntimePermissionJNI() = default;

    jclass hostClass_ = nullptr;
    jobject hostObject_ = nullptr;
    jmethodID requestRuntimePermissionsMethod_ = nullptr;
};

extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv* env, jobject thiz,
                                                                                            jint requestCode,
                                                                                            jboolean granted);
}
