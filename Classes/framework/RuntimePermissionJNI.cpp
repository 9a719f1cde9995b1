#include "Classes/framework/RuntimePermissionJNI.h"

#include "Classes/framework/JNIHelper.h"
#include "Classes/framework/RuntimePermissionManager.h"

RuntimePermissionJNI* RuntimePermissionJNI::getInstance() {
    static RuntimePermissionJNI* instance = new RuntimePermissionJNI();
    return instance;
}

bool RuntimePermissionJNI::init(JNIEnv* env, jobject hostObject) {
    JNIHelper::log("%s", "bool RuntimePermissionJNI::init(JNIEnv*, jobject)");
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    JNIHelper::releaseHost(env, hostClass_, hostObject_);
    requestRuntimePermissionsMethod_ = nullptr;

    jclass cls = (env && hostObject) ? env->GetObjectClass(hostObject) : nullptr;
    if (!cls) {
        JNIHelper::log("get ZBSystemFunction class Failed!");
        return false;
    }
    hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, cls));

    static const HostMethod<RuntimePermissionJNI> methods[] = {
        {"requestRuntimePermissions", "(IJ)V", "get MethodRequestPermissons id Failed!",
         &RuntimePermissionJNI::requestRuntimePermissionsMethod_},
    };
    if (!lookUpHostMethods(env, hostClass_, *this, methods)) return false;

    // Kept only after every lookup succeeded: a partial host leaves the bridge without an object.
    hostObject_ = helper->makeGlobalRef(env, hostObject);
    if (!hostObject_) {
        JNIHelper::log("Cache stSFJava Failed!");
        return false;
    }
    return true;
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, long mask) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, requestRuntimePermissionsMethod_);
    if (!env) {
        JNIHelper::log("RuntimePermissionJNI::%s() failed!", "requestRuntimePermissions");
        return;
    }
    JNIHelper::log("%s %s", "RuntimePermissionJNI.cpp", "requestRuntimePermissions");
    env->CallVoidMethod(hostObject_, requestRuntimePermissionsMethod_, static_cast<jint>(requestCode),
                        static_cast<jlong>(mask));
    JNIHelper::clearException(env, "requestRuntimePermissions");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jobject thiz) {
    JNIHelper::log("%s", "Java_com_common_android_permission_PermissionJNI_nativeInit");
    RuntimePermissionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv*, jobject,
                                                                                            jint requestCode,
                                                                                            jboolean granted) {
    JNIHelper::log("%s", "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted");
    bool isGranted = granted != 0;
    JNIHelper::log("%s", "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,C++11");
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    if (!manager->grantedCallback) return;
    JNIHelper::log("%s",
                   "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback");
    // A copy, so a callback that replaces or clears itself does not destroy the running callable.
    auto callback = manager->grantedCallback;
    callback(requestCode, isGranted);
}

} // extern "C"
