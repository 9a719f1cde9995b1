#pragma once

#include <jni.h>

// The reference work of a JNI frame over its VM: the calling thread's environment, global
// references, and classes and objects by name. A frame only says where its VM is kept.
class JNIFrame {
public:
    virtual ~JNIFrame() = default;
    JNIFrame(const JNIFrame&) = delete;
    JNIFrame& operator=(const JNIFrame&) = delete;

    // The calling thread's environment, attaching the thread when needed; null without a VM.
    JNIEnv* getJNIEnv();

    // A global reference to the object (null for null); the local reference passed in is released.
    jobject makeGlobalRef(jobject object);
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    // A null reference is ignored.
    void deleteGlobalRef(jobject ref);
    void deleteGlobalRef(JNIEnv* env, jobject ref);

    // A new instance made without running a constructor, as a global reference (null on failure).
    jobject getJObject(jclass cls);
    // The named class ("java/util/HashMap") as a global reference; null, logged, when it is missing.
    jclass getJClass(const char* className);
    jobject getJObject(const char* className);

protected:
    JNIFrame() = default;
    virtual JavaVM* frameVM() const = 0;
    // The VM of this environment; null, logged, when there is none.
    static JavaVM* vmOf(JNIEnv* env);
};
