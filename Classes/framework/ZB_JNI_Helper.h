#pragma once

#include <jni.h>

#include "Classes/framework/JNIFrame.h"

// A second frame, with a VM pointer of its own; finalize() drops it.
class ZB_JNI_Helper : public JNIFrame {
public:
    static ZB_JNI_Helper* getInstance();
    ~ZB_JNI_Helper() override;
    virtual bool init(JNIEnv* env);
    // Destroys the single instance (its VM pointer goes with it); the next getInstance makes a new one.
    virtual void finalize();

    JavaVM* javaVM() const { return javaVM_; }

protected:
    JavaVM* frameVM() const override { return javaVM_; }

private:
    ZB_JNI_Helper() = default;
    static ZB_JNI_Helper* instance_;
    JavaVM* javaVM_ = nullptr;
};
