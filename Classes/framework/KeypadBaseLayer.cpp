/*
 * Registers the layer for the back key on entering the stage and unregisters it on leaving,
 * keeping the two calls paired.
 */
#include "framework/KeypadBaseLayer.h"

#include "framework/KeypadDispatchCenter.h"

engine::RefPtr<KeypadBaseLayer> KeypadBaseLayer::create() { return engine::createAndInit<KeypadBaseLayer>(); }

void KeypadBaseLayer::onEnter() {
    engine::Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void KeypadBaseLayer::onExit() {
    engine::Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}
