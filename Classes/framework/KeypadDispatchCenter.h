#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"

// Owns the game's only keyboard listener and hands each release of the back key to the
// receiver that registered last, so only the scene on top reacts.
class KeypadDispatchCenter : public engine::Ref {
public:
    // Made at the first call and never deleted.
    static KeypadDispatchCenter* getInstance();

    ~KeypadDispatchCenter() override;

    // Appended without a duplicate check; the list holds a reference while the object is listed.
    void addDelegate(engine::Ref* object);
    // Drops the first occurrence only.
    void removeDelegate(engine::Ref* object);

    virtual void keyBackClicked();
    virtual void keyMenuClicked();

    size_t getDelegateCount() const { return delegates.size(); }

private:
    KeypadDispatchCenter();

    std::vector<engine::RefPtr<engine::Ref>> delegates;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};
