#pragma once

#include <jni.h>

#include <string>

#include "Classes/framework/HostBridge.h"

// Bridge record of the host class com.common.android.system.SystemFunction.
class SystemFunctionJNI final : public HostBridge<SystemFunctionJNI> {
public:
    bool init(JNIEnv* env, jobject hostObject);

    virtual void sendEmail(const std::string& subject, const std::string& message);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                     const std::string& filePath);
    virtual void endSession();

    void popAlertDialog(const std::string& text);
    void makeToast(const std::string& text);
    void refreshDCIM(const std::string& filePath);
    int listAssetFiles(const std::string& folder);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTablet();
    float densityScale();
    void rateUs();
    bool hasRated();

private:
    // Constructor and destructor are private, so outside code can neither make nor delete a
    // record; the friend declaration opens both to HostBridge.
    friend class HostBridge<SystemFunctionJNI>;
    SystemFunctionJNI() = default;
    ~SystemFunctionJNI() = default;

    jmethodID popAlertDialogMethod_ = nullptr;
    jmethodID makeToastMethod_ = nullptr;
    jmethodID refreshDCIMMethod_ = nullptr;
    jmethodID listAssetFilesMethod_ = nullptr;
    jmethodID getSdCardPathMethod_ = nullptr;
    jmethodID checkNetworkAvailableMethod_ = nullptr;
    jmethodID isTabletMethod_ = nullptr;
    jmethodID densityScaleMethod_ = nullptr;
    jmethodID rateUsMethod_ = nullptr;
    jmethodID sendEmailMethod_ = nullptr;
    jmethodID sendEmailAndFilePicMethod_ = nullptr;
    jmethodID endSessionMethod_ = nullptr;
    jmethodID hasRatedMethod_ = nullptr;
};

extern "C" {
// The JVM finds these by name: package, class and method joined with underscores. Renaming either
// side alone breaks the link.
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv* env, jobject thiz);
}
