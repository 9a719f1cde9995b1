/*
 * Creates and releases global references and finds classes through the VM that a derived frame
 * supplies by frameVM. The reference methods without an environment fetch the calling thread's and
 * hand over to the overloads that take one.
 */
#include "Classes/framework/JNIFrame.h"

#include "Classes/framework/JNIHelper.h"

JNIEnv* JNIFrame::getJNIEnv() { return JNIHelper::attach(frameVM()); }

jobject JNIFrame::makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }

jobject JNIFrame::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    // Released even if NewGlobalRef failed, so the caller must not use object again.
    env->DeleteLocalRef(object);
    return global;
}

// A null reference skips getJNIEnv, so the thread is not attached for nothing.
void JNIFrame::deleteGlobalRef(jobject ref) { deleteGlobalRef(ref ? getJNIEnv() : nullptr, ref); }

void JNIFrame::deleteGlobalRef(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteGlobalRef(ref);
}

jobject JNIFrame::getJObject(jclass cls) {
    JNIEnv* env = getJNIEnv();
    if (!env || !cls) return nullptr;
    jobject object = env->AllocObject(cls);
    if (JNIHelper::clearException(env, "AllocObject")) return nullptr;
    return makeGlobalRef(env, object);
}

jclass JNIFrame::getJClass(const char* className) {
    JNIEnv* env = getJNIEnv();
    if (!env || !className) return nullptr;
    // On a thread attached from native code FindClass uses the system class loader, which does not
    // see the app's own classes.
    jclass cls = env->FindClass(className);
    if (JNIHelper::clearException(env, "FindClass") || !cls) {
        JNIHelper::log("get class %s Failed!", className);
        return nullptr;
    }
    return static_cast<jclass>(makeGlobalRef(env, cls));
}

jobject JNIFrame::getJObject(const char* className) {
    jclass cls = getJClass(className);
    jobject object = getJObject(cls);
    // The instance keeps its class loaded, so the class reference can go.
    deleteGlobalRef(cls);
    return object;
}

JavaVM* JNIFrame::vmOf(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        JNIHelper::log("get JavaVM Failed!");
        return nullptr;
    }
    return vm;
}
