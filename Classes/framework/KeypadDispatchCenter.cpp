/*
 * Turns releases of the Back key into a call on one receiver, searched from the newest
 * registration to the oldest. Being listed keeps an object alive, so each addDelegate needs its
 * removeDelegate. Adding also puts the keyboard listener back if the dispatcher has dropped it.
 */
#include "framework/KeypadDispatchCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/KeypadDelegate.h"

namespace {

constexpr const char* kTag = "KeypadDispatchCenter";

} // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    static KeypadDispatchCenter* instance = [] {
        auto* center = new KeypadDispatchCenter();
        // This reference is not given back, which keeps the instance alive for the whole run.
        center->retain();
        return center;
    }();
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    ELOGD(kTag, "%s", "KeypadDispatchCenter");
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [](engine::KeyCode code, engine::Event*) {
        ELOGD(kTag, "%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    // The captured this stays valid because the destructor takes the listener out of the
    // dispatcher.
    keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        ELOGD(kTag, "%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (code == engine::KeyCode::Back) keyBackClicked();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener, 1);
}

KeypadDispatchCenter::~KeypadDispatchCenter() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener);
    delegates.clear();
}

void KeypadDispatchCenter::addDelegate(engine::Ref* object) {
    ELOGD(kTag, "添加返回键监听事件");
    // A director reset drops every listener; the instance outlives it.
    if (!keyListener->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener, 1);
    delegates.emplace_back(object);
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* object) {
    ELOGD(kTag, "释放监听");
    auto it = std::find_if(delegates.begin(), delegates.end(),
                           [object](const engine::RefPtr<engine::Ref>& d) { return d.get() == object; });
    // An object added twice stays listed after one removal. Erasing gives up the list's reference,
    // which may be the last one.
    if (it != delegates.end()) delegates.erase(it);
}

void KeypadDispatchCenter::keyBackClicked() {
    ELOGD(kTag, "%s size:%d", "keyBackClicked", static_cast<int>(delegates.size()));
    for (auto it = delegates.rbegin(); it != delegates.rend(); ++it) {
        if (!*it) continue;
        // The list holds plain Ref pointers, so the cast finds the KeypadDelegate base beside it;
        // objects without one are passed over.
        auto* receiver = dynamic_cast<KeypadDelegate*>(it->get());
        if (!receiver) continue;
        // The receiver may unregister itself while it handles the key.
        engine::RefPtr<engine::Ref> keepAlive = *it;
        receiver->onKeyBackClicked();
        // Ends the search after one receiver. It also means the iterator is not touched again,
        // which matters because the handler may have changed the list.
        return;
    }
}

void KeypadDispatchCenter::keyMenuClicked() {}
