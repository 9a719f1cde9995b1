/*
 * Carries permission requests to the Java host and brings the answers back. The host calls
 * nativeInit first, which registers the object and the method id that requests depend on. The
 * answer does not come back from the request itself: the host reports it through
 * nativeNotifyGranted, which hands it to the callback held by RuntimePermissionManager.
 */
#include "Classes/framework/RuntimePermissionJNI.h"

#include "Classes/framework/JNIHelper.h"
#include "Classes/framework/RuntimePermissionManager.h"

bool RuntimePermissionJNI::init(JNIEnv* env, jobject hostObject) {
    JNIHelper::log("%s", "bool RuntimePermissionJNI::init(JNIEnv*, jobject)");
    // The signature (IJ)V means an int and a long in, nothing out; it has to change together with
    // the casts in requestRuntimePermissions.
    static const HostMethod<RuntimePermissionJNI> methods[] = {
        {"requestRuntimePermissions", "(IJ)V", "get MethodRequestPermissons id Failed!",
         &RuntimePermissionJNI::requestRuntimePermissionsMethod_},
    };
    return registerHost(env, hostObject, methods,
                        {KeepObject::AfterLookups, "get ZBSystemFunction class Failed!", "Cache stSFJava Failed!"});
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, long mask) {
    JNIEnv* env = envFor({requestRuntimePermissionsMethod_, "requestRuntimePermissions",
                          "RuntimePermissionJNI::requestRuntimePermissions() failed!",
                          "RuntimePermissionJNI.cpp requestRuntimePermissions"});
    // Without an environment the request is dropped, and the waiting callback is not told.
    if (!env) return;
    // Variadic arguments are not converted to the Java types: a C++ long has 32 bits on 32-bit
    // Android while J reads 64, so the jlong cast is needed.
    env->CallVoidMethod(hostObject_, requestRuntimePermissionsMethod_, static_cast<jint>(requestCode),
                        static_cast<jlong>(mask));
    // JNI forbids most calls while a Java exception is pending, so this directly follows the call.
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
    // A copy, so a callback that replaces or clears itself does not destroy the running callable.
    RuntimePermissionManager::GrantedCallback callback = manager->grantedCallback();
    // Calling an empty std::function throws, so an answer nobody waits for ends here.
    if (!callback) return;
    JNIHelper::log("%s",
                   "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback");
    // Runs on the thread the host called from; nothing here moves it to another.
    callback(requestCode, isGranted);
}

} // extern "C"
