#include "Classes/framework/ZB_JNI_Helper.h"

#include "Classes/framework/JNIHelper.h"

ZB_JNI_Helper* ZB_JNI_Helper::instance_ = nullptr;

ZB_JNI_Helper* ZB_JNI_Helper::getInstance() {
    if (!instance_) instance_ = new ZB_JNI_Helper();
    return instance_;
}

ZB_JNI_Helper::~ZB_JNI_Helper() { javaVM_ = nullptr; }

bool ZB_JNI_Helper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        JNIHelper::log("get JavaVM Failed!");
        return false;
    }
    javaVM_ = vm;
    return true;
}

void ZB_JNI_Helper::finalize() {
    if (instance_ != this) return;
    instance_ = nullptr;
    delete this;
}

JNIEnv* ZB_JNI_Helper::getJNIEnv() { return JNIHelper::attach(javaVM_); }

jobject ZB_JNI_Helper::makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }

jobject ZB_JNI_Helper::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    env->DeleteLocalRef(object);
    return global;
}

void ZB_JNI_Helper::deleteGlobalRef(jobject ref) { deleteGlobalRef(ref ? getJNIEnv() : nullptr, ref); }

void ZB_JNI_Helper::deleteGlobalRef(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteGlobalRef(ref);
}

jobject ZB_JNI_Helper::getJObject(jclass cls) {
    JNIEnv* env = getJNIEnv();
    if (!env || !cls) return nullptr;
    jobject object = env->AllocObject(cls);
    if (JNIHelper::clearException(env, "AllocObject")) return nullptr;
    return makeGlobalRef(env, object);
}

jclass ZB_JNI_Helper::getJClass(const char* className) {
    JNIEnv* env = getJNIEnv();
    if (!env || !className) return nullptr;
    jclass cls = env->FindClass(className);
    if (JNIHelper::clearException(env, "FindClass") || !cls) {
        JNIHelper::log("get class %s Failed!", className);
        return nullptr;
    }
    return static_cast<jclass>(makeGlobalRef(env, cls));
}

jobject ZB_JNI_Helper::getJObject(const char* className) {
    jclass cls = getJClass(className);
    jobject object = getJObject(cls);
    deleteGlobalRef(cls);
    return object;
}
