#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/framework/HostBridge.h"

// Bridge record of the host class com.common.android.moregame.MoreGamesJni.
class MoreGamesJNI final : public HostBridge<MoreGamesJNI> {
public:
    bool init(JNIEnv* env, jobject hostObject);

    // Opens the host's page; the parameters (may be null) reach it as a hash map.
    void show(int animationType, const std::map<std::string, std::string>* parameters);
    // The host's init.
    void initMoreGame();
    // The host's refreshIcons.
    void refresh();
    std::vector<std::string> getIconsPath();
    std::string getButtonImagePath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();

    // The host has its pictures: tells the manager's callable, then its delegate.
    void onDownloadImagesFinished();

private:
    friend class HostBridge<MoreGamesJNI>;
    MoreGamesJNI() = default;
    ~MoreGamesJNI() = default;
    std::string pathFromHost(const char* name, jmethodID method, const char* missingLine, const char* nullLine);

    jmethodID initMethod_ = nullptr;
    jmethodID refreshIconsMethod_ = nullptr;
    jmethodID showMethod_ = nullptr;
    jmethodID getIconsPathMethod_ = nullptr;
    jmethodID getButtonImagePathMethod_ = nullptr;
    jmethodID getDefaultAppIconPathMethod_ = nullptr;
    jmethodID getFirstAppIconPathMethod_ = nullptr;
    jmethodID getSmallButtonImagePathMethod_ = nullptr;
};

extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv* env,
                                                                                                   jobject thiz);
}
