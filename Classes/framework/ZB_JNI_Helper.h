#pragma once

#include <jni.h>

// A second frame of the same shape as JNIHelper with a VM pointer of its own; finalize() drops it.
class ZB_JNI_Helper {
public:
    static ZB_JNI_Helper* getInstance();
    virtual ~ZB_JNI_Helper();
    virtual bool init(JNIEnv* env);
    // Destroys the single instance (its VM pointer goes with it); the next getInstance makes a new one.
    virtual void finalize();

    JNIEnv* getJNIEnv();
    jobject makeGlobalRef(jobject object);
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    void deleteGlobalRef(jobject ref);
    void deleteGlobalRef(JNIEnv* env, jobject ref);
    jobject getJObject(jclass cls);
    jclass getJClass(const char* className);
    jobject getJObject(const char* className);

    JavaVM* javaVM() const { return javaVM_; }

private:
    ZB_JNI_Helper() = default;
    static ZB_JNI_Helper* instance_;
    JavaVM* javaVM_ = nullptr;
};
