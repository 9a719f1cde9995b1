/*
 * Forwards the game's system calls to the SystemFunctionJNI singleton, and the request for the
 * more-games page to MoreGamesJNI. The one longer path is saveToAlbum: it checks the album name
 * and storage folder, makes the folder, names the photo after the local time, has QNRFileUtility
 * write it, reports the result and then asks the host to index the file. All of these steps run in
 * the caller's thread, in that order. The only state held here is the replaceable clock.
 */
#include "Classes/framework/QNRInternalLibManager.h"

#include <cstdio>

#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRFileUtility.h"
#include "Classes/framework/SystemFunctionJNI.h"
#include "engine/base/Log.h"

QNRInternalLibManager* QNRInternalLibManager::getInstance() {
    // Built on first use and never deleted, so it can still be reached while other static objects
    // are destroyed at exit.
    static QNRInternalLibManager* instance = new QNRInternalLibManager();
    return instance;
}

void QNRInternalLibManager::popAlertDialog(const std::string& text) {
    SystemFunctionJNI::getInstance()->popAlertDialog(text);
}

bool QNRInternalLibManager::checkNetworkAvailable() {
    return SystemFunctionJNI::getInstance()->checkNetworkAvailable();
}

bool QNRInternalLibManager::isTablet() { return SystemFunctionJNI::getInstance()->isTablet(); }

void QNRInternalLibManager::saveToAlbum(const engine::Image* image, const std::function<void(bool)>& callback,
                                        const std::string& albumName) {
    const std::string storage = getSDCardPath();
    // Only a plain album name under an absolute storage folder: nothing lands outside the album,
    // at the file-system root or next to the program.
    const bool plainName = QNRFileUtility::isPlainName(albumName);
    // The empty test must come before front(), which is undefined on an empty string. "Cats" under
    // "/sdcard" passes; "a/b" fails as a name, and a relative folder fails on its first character.
    const bool usable = plainName && !storage.empty() && storage.front() == '/';
    // The result is not needed: if the folder could not be made, opening the photo in it fails and
    // saved stays false.
    if (usable) createDirectory(storage + "/" + albumName);

    std::time_t now = clock_ ? clock_() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::printf("%d-%02d-%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
    // The date-time name without ':' (refused by shared storage and FAT).
    char stamp[100] = {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01. A full stamp
    // looks like "2024-01-05 09-07-03".
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);

    const std::string folder = getSDCardPath() + "/" + albumName;
    bool saved = false;
    std::string path = folder + "/" + stamp + ".jpg";
    if (usable) {
        // The path may differ from the one set above: a second photo within the same second gets
        // "-2" added, and that is the name the host must index.
        path = QNRFileUtility::saveNewJpeg(image, folder, stamp, saved);
    } else {
        engine::logMessage(engine::LogPriority::Error, "album", "no album folder for \"%s\" under \"%s\"",
                           albumName.c_str(), storage.c_str());
    }
    // An empty std::function would throw when called, so a caller without interest in the result
    // may pass one.
    if (callback) callback(saved);
    // Asked even after a failed write, as the phone's host expects; never for a name that escapes.
    if (plainName) refreshDCIM(path);
}

void QNRInternalLibManager::rateUs() { SystemFunctionJNI::getInstance()->rateUs(); }

void QNRInternalLibManager::sendEmail(const std::string& subject, const std::string& message) {
    SystemFunctionJNI::getInstance()->sendEmail(subject, message);
}

void QNRInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                const std::string& filePath) {
    SystemFunctionJNI::getInstance()->sendEmailAndFilePic(subject, message, filePath);
}

void QNRInternalLibManager::endSession() { SystemFunctionJNI::getInstance()->endSession(); }

bool QNRInternalLibManager::hasRated() { return SystemFunctionJNI::getInstance()->hasRated(); }

void QNRInternalLibManager::showMoreGames() { MoreGamesJNI::getInstance()->show(1, nullptr); }

void QNRInternalLibManager::refreshDCIM(const std::string& filePath) {
    SystemFunctionJNI::getInstance()->refreshDCIM(filePath);
}

std::string QNRInternalLibManager::getSDCardPath() { return SystemFunctionJNI::getInstance()->getSdCardPath(); }

void QNRInternalLibManager::makeToast(const std::string& text) { SystemFunctionJNI::getInstance()->makeToast(text); }

int QNRInternalLibManager::listAssetFiles(const std::string& folder) {
    return SystemFunctionJNI::getInstance()->listAssetFiles(folder);
}

float QNRInternalLibManager::densityScale() { return SystemFunctionJNI::getInstance()->densityScale(); }

bool QNRInternalLibManager::createDirectory(const std::string& path) { return QNRFileUtility::createDirectory(path); }
