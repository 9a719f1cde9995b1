#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// The bookkeeping behind the more-games button, apart from its sprites: the host pictures a style
// needs, the icon cycle shared by every button, and the scales that fit pictures into the boxes.
class QNRMoreGameIcons {
public:
    static constexpr engine::Size kSmallButtonSize{90.f, 96.f};
    static constexpr engine::Size kButtonSize{103.f, 142.f};
    static constexpr engine::Size kIconSize{160.f, 160.f};

    // What a box setter keeps: a zero size restores the default.
    static engine::Size boxOrDefault(const engine::Size& asked, const engine::Size& fallback);

    // The scale that fits the picture into the box. Nothing for a picture without a usable size
    // (a missing or broken file): the button then stays hidden instead of dividing by zero.
    static std::optional<engine::Vec2> scaleIntoBox(const engine::Size& box, const engine::Size& picture);
    static std::optional<float> scaleToWidth(float width, const engine::Size& picture);

    // The host's pictures for one style of button: the small style shows the small button picture,
    // the normal style the button picture and the first app icon.
    struct Pictures {
        std::string smallButton;
        std::string button;
        std::string firstIcon;
        bool ready(bool smallStyle) const;
    };
    static Pictures fetch(bool smallStyle);

    // The icon to show next, and one step on along the cycle: the list's entry at the shared index,
    // or the first app icon when the list has none there. Empty when there is nothing to show.
    static std::string nextIcon(const std::vector<std::string>& icons, const std::string& firstIcon);
    // The same with the host's list and first icon.
    static std::string nextIcon();

    static int iconIndex();
    static void setIconIndex(int index);
};
