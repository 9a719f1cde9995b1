#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class QNRMoreGameDelegate;

// Passed through to the host's page; what each value means is the host's. The game opens the
// page with 2, QNRInternalLibManager::showMoreGames with 1.
enum class MoreGameAnimationType : int {};

// The game's side of the host's more-games page and its pictures.
class QNRMoreGameManager {
public:
    static QNRMoreGameManager* getInstance();

    // Told when the host has downloaded the pictures; null at start.
    QNRMoreGameDelegate* delegate = nullptr;
    // Called on the same event; empty at start.
    std::function<void()> downloadImagesFinished;

    void show(MoreGameAnimationType type, const std::map<std::string, std::string>* parameters);
    // The host's init.
    void refresh();
    std::vector<std::string> getIconsPath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();
    std::string getButtonImagePath();

private:
    QNRMoreGameManager() = default;
};
