#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/platform/InputEvents.h"

namespace engine {

class Node;
class Touch;

// Hands events to registered listeners, in priority order: fixed priorities below zero first
// (lowest first), then listeners bound to nodes in reverse drawing order across the running
// scene (the topmost node first, descendants drawn above their parent before it), then fixed
// priorities above zero. Within one fixed priority, earlier registrations come first.
//
// Listeners bound to nodes get nothing while their node is off the stage or paused; the
// dispatcher does not look at visibility. Adding and removing listeners (and nodes) from inside a
// handler is safe: a listener removed during a dispatch is not called again, one added during it
// waits for the next event. Handlers' nodes are held alive while they run.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener can be registered once; a second registration is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    RefPtr<EventListener> addCustomEventListener(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    size_t getListenerCount() const;

    // Touch phases for one touch id, locations in design units. `root` is the scene whose
    // drawing order ranks the scene-graph listeners (the running scene).
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, Node* root);
    void dispatchKey(KeyCode code, bool pressed, Node* root);
    void dispatchAcceleration(const Acceleration& sample, Node* root);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // Forgets claims and the state of touches in progress (e.g. when a transition swallows them).
    void forgetTouches();
    // For a modal layer that opens while fingers are down: every listener after `top` in the
    // dispatch order under `root` loses its claims, each with its cancelled handler, so a finger
    // lifted later fires nothing below the layer. Listeners before `top` keep theirs.
    void cancelTouchesBelow(EventListener* top, Node* root);

private:
    // Active listeners of one type in dispatch order; a snapshot that holds them. With a touch id,
    // only the listeners that claimed that touch.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, Node* root, int claimedTouch = -1,
                                               bool onlyClaimers = false) const;
    static bool isActive(const EventListener& listener);
    void add(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener& listener);
    RefPtr<Touch> touchFor(int id) const;

    std::vector<RefPtr<EventListener>> listeners_;
    // How many listeners each node has: nodes without any skip the scans on enter and exit.
    std::unordered_map<const Node*, int> perNode_;
    std::vector<RefPtr<Touch>> touches_;
    uint64_t nextOrder_ = 1;
};

} // namespace engine
