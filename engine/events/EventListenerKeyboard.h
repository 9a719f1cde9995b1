#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/platform/InputEvents.h"

namespace engine {

class Event;

// Key presses and releases. The device back key is KeyCode::Back (6).
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    RefPtr<EventListener> clone() const override;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
