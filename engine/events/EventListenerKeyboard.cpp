/*
 * Builds keyboard listeners with both handlers empty; a clone copies the two handlers but none of
 * the base class's registration or pause state.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

RefPtr<EventListener> EventListenerKeyboard::clone() const {
    RefPtr<EventListenerKeyboard> copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace engine
