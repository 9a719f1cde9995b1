#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {
class Image;
}

// The game's system services over the host class SystemFunction: album, rating, device queries.
class QNRInternalLibManager {
public:
    static QNRInternalLibManager* getInstance();

    virtual void popAlertDialog(const std::string& text);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Writes the image as a JPEG into the album folder under the host's storage folder, calls the
    // callable with the result before returning, then asks the host to index the file.
    virtual void saveToAlbum(const engine::Image* image, const std::function<void(bool)>& callback,
                             const std::string& albumName);
    virtual void rateUs();
    virtual void sendEmail(const std::string& subject, const std::string& message);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                     const std::string& filePath);
    virtual void endSession();
    virtual bool hasRated();

    void showMoreGames();
    void refreshDCIM(const std::string& filePath);
    std::string getSDCardPath();
    void makeToast(const std::string& text);
    int listAssetFiles(const std::string& folder);
    float densityScale();
    bool createDirectory(const std::string& path);

    // The clock the photo names are read from; null restores the system clock.
    using Clock = std::time_t (*)();
    void setClock(Clock clock) { clock_ = clock; }

protected:
    QNRInternalLibManager() = default;
    ~QNRInternalLibManager() = default;

private:
    Clock clock_ = nullptr;
};
