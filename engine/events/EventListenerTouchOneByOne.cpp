/*
 * Creates and copies single-touch listeners and keeps the list of touch ids each one has claimed.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

// Keeps each id in the list at most once.
void EventListenerTouchOneByOne::addClaim(int touchId) {
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

// Does nothing for an id that was not claimed.
void EventListenerTouchOneByOne::releaseClaim(int touchId) { std::erase(claimed_, touchId); }

// Claims are left out, so the copy starts with no touches in progress.
RefPtr<EventListener> EventListenerTouchOneByOne::clone() const {
    RefPtr<EventListenerTouchOneByOne> copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

} // namespace engine
