/*
 * Listens for single touches and forwards each phase to a callable that the owner may leave empty.
 * init() registers the listener against this node and switches the layer on. A press has to pass
 * the enabled_ check, while moves, ends and cancels go straight to their callables.
 */
#include "Unit/TouchLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

using namespace engine;

RefPtr<TouchLayer> TouchLayer::create() { return createAndInit<TouchLayer>(); }

bool TouchLayer::init() {
    if (!Layer::init()) return false;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return TouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { TouchMove(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { TouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { TouchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    enabled_ = true;
    return true;
}

bool TouchLayer::TouchBegan(Touch* touch, Event* event) {
    // Refusing here leaves the touch unclaimed; a claimed one still needs its end, hence no such
    // check below.
    if (!enabled_) return false;
    if (touchBeganCallback) touchBeganCallback(touch, event);
    return true;
}

void TouchLayer::TouchMove(Touch* touch, Event* event) {
    if (touchMovedCallback) touchMovedCallback(touch, event);
}

void TouchLayer::TouchEnded(Touch* touch, Event* event) {
    if (touchEndedCallback) touchEndedCallback(touch, event);
}
