/*
 * Keeps one helper, made on first use, that holds the Java VM pointer taken from the environment
 * given to init.
 */
#include "Classes/framework/ZB_JNI_Helper.h"

ZB_JNI_Helper* ZB_JNI_Helper::instance_ = nullptr;

ZB_JNI_Helper* ZB_JNI_Helper::getInstance() {
    if (!instance_) instance_ = new ZB_JNI_Helper();
    return instance_;
}

ZB_JNI_Helper::~ZB_JNI_Helper() { javaVM_ = nullptr; }

bool ZB_JNI_Helper::init(JNIEnv* env) {
    JavaVM* vm = vmOf(env);
    if (!vm) return false;
    javaVM_ = vm;
    return true;
}

void ZB_JNI_Helper::finalize() {
    if (instance_ != this) return;
    // Cleared before the delete, so getInstance can't hand out a dead pointer.
    instance_ = nullptr;
    delete this;
}
