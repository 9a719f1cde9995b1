#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/ui/Button.h"

namespace engine {

class Scale9Sprite;

// A button whose pictures are 9-slice backgrounds stretched to one preferred size (its content
// size), with an action told when a touch is released inside it. The pressed and disabled
// backgrounds are optional; the normal one stands in for them.
class ControlButton : public Button {
public:
    enum class Event { TouchUpInside };
    using Action = std::function<void(Ref* sender, Event event)>;

    // Null when the background is null.
    static RefPtr<ControlButton> create(Scale9Sprite* background);
    // A 9-slice of the picture with cap insets of 10 (null when it cannot be loaded).
    static RefPtr<ControlButton> create(const std::string& backgroundPicture);

    void setBackgroundSpriteForState(Scale9Sprite* background, bool pressed);
    Scale9Sprite* getBackgroundSprite() const { return normalBackground_.get(); }
    void setPreferredSize(const Size& size);
    Size getPreferredSize() const { return getContentSize(); }

    void setTouchUpInsideAction(Action action) { action_ = std::move(action); }

    void onTouchEnded(Touch* touch, engine::Event* event) override;

protected:
    void onPressStateChanged() override;
    void onEnabledChanged() override;

private:
    void layoutBackgrounds();

    RefPtr<Scale9Sprite> normalBackground_, pressedBackground_;
    Action action_;
};

} // namespace engine
