/*
 * Turns raw touches into the start and end reports of eating. init hooks one listener into
 * scene-graph order, and its handlers pass the point on to whichever callables the owner has set.
 * The drink rectangle is compared with the touch point as it stands, so it must be given in world
 * coordinates before the touch begins.
 */
#include "decoration/EatLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using namespace engine;

RefPtr<EatLayer> EatLayer::create() { return createAndInit<EatLayer>(); }

bool EatLayer::init() {
    if (!Layer::init()) return false;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool EatLayer::onTouchBegan(Touch* touch, Event*) {
    const Vec2 at = touch->getLocation();
    if (eatBeganCallback) eatBeganCallback(at, drinkRect_.containsPoint(at));
    // Claimed even without a callable, so that its end is reported.
    return true;
}

void EatLayer::onTouchMoved(Touch*, Event*) {}

void EatLayer::onTouchEnded(Touch* touch, Event*) {
    if (eatEndedCallback) eatEndedCallback(touch->getLocation());
}

// A cancelled touch counts as an ended one, so whoever heard the start also hears an end.
void EatLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
