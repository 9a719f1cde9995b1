/*
 * Declares a listener that pairs an event name with a callback. The name is fixed at creation
 * because it has no setter, while the callback stays public and can be swapped later; an empty one
 * makes the listener unavailable.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

// Events that the game names and dispatches itself (EventDispatcher::dispatchCustomEvent).
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;
    static RefPtr<EventListenerCustom> create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }
    Callback onEvent;

    bool checkAvailable() const override { return static_cast<bool>(onEvent); }
    RefPtr<EventListener> clone() const override;

private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string eventName_;
};

} // namespace engine
