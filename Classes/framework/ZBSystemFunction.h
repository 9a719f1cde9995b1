#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

// System functions over the host class ZBSystemFunction; callers make one for a call and drop it.
class ZBSystemFunction {
public:
    ZBSystemFunction() = default;
    virtual ~ZBSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* message);
    virtual void sendEmailAndFilePic(const char* subject, const char* message, const char* filePath);
    virtual void popAlertDialog(const char* text);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // As QNRInternalLibManager::saveToAlbum, with the photo named by the time in milliseconds.
    virtual void saveToAlbum(const engine::Image* image, const std::function<void(bool)>& callback,
                             const std::string& albumName);
    virtual int listAssetFiles(const char* folder);
    virtual void showMoreGame();
    virtual void showPrivacy();
    virtual void makeToast(const char* text);
    virtual void refreshDCIM(const std::string& filePath);
    virtual void rateUs();
    virtual void rating();
    virtual void go2MarketDetail(const char* text);
    virtual void contactUs();
    virtual float densityScale();

    std::string getSDCardPath();
};
