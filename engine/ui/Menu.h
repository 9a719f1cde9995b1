#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem;

// Holds menu items and hands them touches: a touch that begins on a visible, enabled item
// selects it (and is swallowed), moving onto another item selects that one instead, lifting
// the finger on the selected item activates it. A disabled or hidden menu (or one under a
// hidden ancestor) takes no touches. The menu's origin is at its position: items are placed
// relative to it.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(const std::vector<MenuItem*>& items);
    bool init() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Side by side in child order, the row centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

private:
    enum class State { Waiting, Tracking };
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isVisibleOnStage() const;
    std::vector<MenuItem*> items() const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    RefPtr<EventListenerTouchOneByOne> listener_;
    bool enabled_ = true;
    State state_ = State::Waiting;
    RefPtr<MenuItem> selected_;
};

} // namespace engine
