/*
 * Declares the bridge through which native code calls the Java class ZBSystemFunction. init fills
 * the method ID fields from the host object's class, and the public methods use those IDs to make
 * the calls. The instance comes from HostBridge and is shared, so its callers work with the same
 * host object and IDs.
 */
#pragma once

#include <jni.h>

#include <string>

#include "Classes/framework/HostBridge.h"

// Bridge record of the host class com.common.android.jni.ZBSystemFunction.
class SystemFunctionManager final : public HostBridge<SystemFunctionManager> {
public:
    // Must run before the other methods, because the ID fields are null until its lookups have
    // filled them.
    bool init(JNIEnv* env, jobject hostObject);

    void sendEmail(const std::string& subject, const std::string& message);
    void sendEmailAndFilePic(const std::string& subject, const std::string& message, const std::string& filePath);
    void sendEmailAndAssetPic(const std::string& subject, const std::string& message, const std::string& assetPath);
    void popAlertDialog(const std::string& text);
    void makeToast(const std::string& text);
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    int listAssetFiles(const std::string& folder);
    void showMoreGame();
    void refreshDCIM(const std::string& filePath);
    void rateUs();
    void rating();
    void go2MarketDetail(const std::string& text);
    void contactUs();
    float densityScale();
    std::string getSdCardPath();

private:
    // Lets HostBridge use the private constructor and destructor, which keeps other code from
    // making a second instance.
    friend class HostBridge<SystemFunctionManager>;
    SystemFunctionManager() = default;
    ~SystemFunctionManager() = default;

    // A jmethodID is a plain handle, not a JNI reference: it needs no release and stays valid
    // while its Java class is loaded.
    jmethodID sendEmailMethod_ = nullptr;
    jmethodID popAlertDialogMethod_ = nullptr;
    jmethodID makeToastMethod_ = nullptr;
    jmethodID showMoreGameMethod_ = nullptr;
    jmethodID go2MarketDetailMethod_ = nullptr;
    jmethodID ratingMethod_ = nullptr;
    jmethodID contactUsMethod_ = nullptr;
    jmethodID sendEmailAndAssetPicMethod_ = nullptr;
    jmethodID sendEmailAndFilePicMethod_ = nullptr;
    jmethodID getSdCardPathMethod_ = nullptr;
    jmethodID checkNetworkAvailableMethod_ = nullptr;
    jmethodID isTabletAvailableMethod_ = nullptr;
    jmethodID densityScaleMethod_ = nullptr;
    // Holds the same host method as ratingMethod_, since both are looked up as "rating".
    jmethodID rateUsMethod_ = nullptr;
    jmethodID refreshDCIMMethod_ = nullptr;
    jmethodID listAssetFilesMethod_ = nullptr;
};

extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeInit(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeDestroy(JNIEnv* env, jobject thiz);
}
