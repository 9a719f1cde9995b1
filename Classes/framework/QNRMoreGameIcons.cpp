/*
 * Gathers the picture paths a button style needs, steps through the icon list and works out the
 * scales for the boxes. Paths are fetched from QNRMoreGameManager at each call, so the shared
 * index is the one thing remembered between calls. Callers should test ready before using fetched
 * pictures, and test the optional scales before applying them.
 */
#include "Classes/framework/QNRMoreGameIcons.h"

#include <cmath>

#include "Classes/framework/QNRMoreGameManager.h"

namespace {

// One index for every button, so two icon buttons advance it together.
int sharedIconIndex = 0;

// Rejects NaN and infinity as well as zero and negative lengths, so the divisions below get a
// positive, finite divisor.
bool usable(float length) { return std::isfinite(length) && length > 0.f; }

} // namespace

engine::Size QNRMoreGameIcons::boxOrDefault(const engine::Size& asked, const engine::Size& fallback) {
    // Both sides must be zero to get the default: 0 x 50 is kept as asked.
    return (asked.width == 0.f && asked.height == 0.f) ? fallback : asked;
}

std::optional<engine::Vec2> QNRMoreGameIcons::scaleIntoBox(const engine::Size& box, const engine::Size& picture) {
    if (!usable(picture.width) || !usable(picture.height)) return std::nullopt;
    // Each axis is scaled by itself, so proportions can change: a 320 x 80 picture in a 160 x 160
    // box gives 0.5 and 2.
    return engine::Vec2{box.width / picture.width, box.height / picture.height};
}

std::optional<float> QNRMoreGameIcons::scaleToWidth(float width, const engine::Size& picture) {
    if (!usable(picture.width)) return std::nullopt;
    return width / picture.width;
}

bool QNRMoreGameIcons::Pictures::ready(bool smallStyle) const {
    return smallStyle ? !smallButton.empty() : !button.empty() && !firstIcon.empty();
}

QNRMoreGameIcons::Pictures QNRMoreGameIcons::fetch(bool smallStyle) {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    Pictures pictures;
    if (smallStyle) {
        pictures.smallButton = manager->getSmallButtonImagePath();
    } else {
        pictures.firstIcon = manager->getFirstAppIconPath();
        pictures.button = manager->getButtonImagePath();
    }
    return pictures;
}

std::string QNRMoreGameIcons::nextIcon(const std::vector<std::string>& icons, const std::string& firstIcon) {
    // With three icons the index is 3 after the third call and wraps to 0 here on the fourth.
    // Checking before the read also covers a list that has shrunk since the last call.
    if (sharedIconIndex < 0 || static_cast<size_t>(sharedIconIndex) >= icons.size()) sharedIconIndex = 0;
    std::string path = static_cast<size_t>(sharedIconIndex) < icons.size() ? icons[sharedIconIndex] : firstIcon;
    ++sharedIconIndex;
    return path;
}

std::string QNRMoreGameIcons::nextIcon() {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    std::vector<std::string> icons = manager->getIconsPath();
    // The first icon is asked for only when the list cannot give one.
    if (icons.empty()) return nextIcon(icons, manager->getFirstAppIconPath());
    return nextIcon(icons, {});
}

int QNRMoreGameIcons::iconIndex() { return sharedIconIndex; }

void QNRMoreGameIcons::setIconIndex(int index) { sharedIconIndex = index; }
