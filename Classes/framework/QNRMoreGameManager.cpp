/*
 * Forwards page openings, refreshes and picture queries to the MoreGamesJNI bridge. No path is
 * cached, so a getter called again after a download asks the bridge afresh.
 */
#include "Classes/framework/QNRMoreGameManager.h"

#include "Classes/framework/MoreGamesJNI.h"

// The instance is never deleted, so a delegate destroyed during process exit can still reach it.
QNRMoreGameManager* QNRMoreGameManager::getInstance() {
    static QNRMoreGameManager* instance = new QNRMoreGameManager();
    return instance;
}

void QNRMoreGameManager::show(MoreGameAnimationType type, const std::map<std::string, std::string>* parameters) {
    // The enum has no named values; its raw number goes to the bridge, and the parameter pointer
    // is passed on unchecked.
    MoreGamesJNI::getInstance()->show(static_cast<int>(type), parameters);
}

void QNRMoreGameManager::refresh() { MoreGamesJNI::getInstance()->initMoreGame(); }

std::vector<std::string> QNRMoreGameManager::getIconsPath() { return MoreGamesJNI::getInstance()->getIconsPath(); }

std::string QNRMoreGameManager::getDefaultAppIconPath() { return MoreGamesJNI::getInstance()->getDefaultAppIconPath(); }

std::string QNRMoreGameManager::getFirstAppIconPath() { return MoreGamesJNI::getInstance()->getFirstAppIconPath(); }

std::string QNRMoreGameManager::getSmallButtonImagePath() {
    return MoreGamesJNI::getInstance()->getSmallButtonImagePath();
}

std::string QNRMoreGameManager::getButtonImagePath() { return MoreGamesJNI::getInstance()->getButtonImagePath(); }
