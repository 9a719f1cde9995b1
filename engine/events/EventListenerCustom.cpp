/*
 * Builds listeners for one named event; a clone takes the name and callback through the same
 * factory, so its registration state starts fresh.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName, Callback callback) {
    RefPtr<EventListenerCustom> listener(new EventListenerCustom());
    listener->eventName_ = eventName;
    listener->onEvent = std::move(callback);
    return listener;
}

RefPtr<EventListener> EventListenerCustom::clone() const { return create(eventName_, onEvent); }

} // namespace engine
