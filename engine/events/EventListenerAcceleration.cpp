/*
 * Builds acceleration listeners around a callback; a clone goes through the same factory, so it
 * starts enabled, unregistered and bound to no node.
 */
#include "engine/events/EventListenerAcceleration.h"

namespace engine {

RefPtr<EventListenerAcceleration> EventListenerAcceleration::create(Callback callback) {
    RefPtr<EventListenerAcceleration> listener(new EventListenerAcceleration());
    listener->onAcceleration = std::move(callback);
    return listener;
}

RefPtr<EventListener> EventListenerAcceleration::clone() const { return create(onAcceleration); }

} // namespace engine
