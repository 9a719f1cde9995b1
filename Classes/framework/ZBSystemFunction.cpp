/*
 * Gives game code a plain C-string interface to the host functions. Most methods turn their
 * arguments into std::string and pass them to the shared SystemFunctionManager, so an object of
 * this class holds no state and can be dropped after one call. saveToAlbum does work of its own:
 * it builds a folder under the host's storage path, writes the photo, reports the result and then
 * asks for a gallery refresh.
 */
#include "Classes/framework/ZBSystemFunction.h"

#include <chrono>

#include "Classes/framework/QNRFileUtility.h"
#include "Classes/framework/SystemFunctionManager.h"
#include "engine/base/Log.h"

namespace {
// Constructing a std::string from a null pointer is undefined, so null becomes an empty string
// here.
std::string text(const char* s) { return s ? s : ""; }
} // namespace

void ZBSystemFunction::sendEmail(const char* subject, const char* message) {
    SystemFunctionManager::getInstance()->sendEmail(text(subject), text(message));
}

void ZBSystemFunction::sendEmailAndFilePic(const char* subject, const char* message, const char* filePath) {
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(text(subject), text(message), text(filePath));
}

void ZBSystemFunction::popAlertDialog(const char* message) {
    SystemFunctionManager::getInstance()->popAlertDialog(text(message));
}

bool ZBSystemFunction::checkNetworkAvailable() { return SystemFunctionManager::getInstance()->checkNetworkAvailable(); }

bool ZBSystemFunction::isTablet() { return SystemFunctionManager::getInstance()->isTabletAvailable(); }

void ZBSystemFunction::saveToAlbum(const engine::Image* image, const std::function<void(bool)>& callback,
                                   const std::string& albumName) {
    // With storage "/sdcard", album "Fries" and a clock at 1700000000000 ms, the photo's path
    // starts out as "/sdcard/Fries/1700000000000.jpg".
    const std::string storage = getSDCardPath();
    const bool plainName = QNRFileUtility::isPlainName(albumName);
    // The empty test must stay ahead of front(), which is undefined on an empty string. Nothing is
    // created or written unless the album is a plain name and the storage path is absolute.
    const bool usable = plainName && !storage.empty() && storage.front() == '/';
    const std::string folder = storage + "/" + albumName;
    if (usable) QNRFileUtility::createDirectory(folder);

    using namespace std::chrono;
    const long long millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::string stem = std::to_string(millis);
    bool saved = false;
    std::string path = folder + "/" + stem + ".jpg";
    // The path is replaced by the one saveNewJpeg returns, so the refresh below uses the name it
    // reports. When this step is skipped, saved stays false and the callback hears of a failure.
    if (usable) path = QNRFileUtility::saveNewJpeg(image, folder, stem, saved);
    // Calling an empty std::function throws, hence the test. The callback runs before saveToAlbum
    // returns and ahead of the refresh.
    if (callback) callback(saved);
    if (plainName) refreshDCIM(path);
}

int ZBSystemFunction::listAssetFiles(const char* folder) {
    return SystemFunctionManager::getInstance()->listAssetFiles(text(folder));
}

void ZBSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }

void ZBSystemFunction::showPrivacy() {}

void ZBSystemFunction::makeToast(const char*) {}

void ZBSystemFunction::refreshDCIM(const std::string& filePath) {
    engine::logMessage(engine::LogPriority::Debug, "ZBSystemFunction", "refreshDCIM");
    SystemFunctionManager::getInstance()->refreshDCIM(filePath);
}

void ZBSystemFunction::rateUs() { SystemFunctionManager::getInstance()->rateUs(); }

void ZBSystemFunction::rating() { SystemFunctionManager::getInstance()->rating(); }

void ZBSystemFunction::go2MarketDetail(const char* detail) {
    SystemFunctionManager::getInstance()->go2MarketDetail(text(detail));
}

void ZBSystemFunction::contactUs() { SystemFunctionManager::getInstance()->contactUs(); }

float ZBSystemFunction::densityScale() { return SystemFunctionManager::getInstance()->densityScale(); }

std::string ZBSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }
