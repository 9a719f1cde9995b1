/*
 * Keeps the registered listeners and delivers touches, keys, acceleration samples and named custom
 * events to them. A dispatch takes a snapshot from ordered(): negative fixed priorities, then
 * node-bound listeners from the topmost node down, then positive priorities. Handlers may remove
 * listeners or nodes while it runs, so the loops hold references and ask isActive again before
 * calling. Touches carry more state: a listener whose began handler returns true claims the touch
 * id, and later phases go only to claimers until the touch ends or is cancelled.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

constexpr const char* kTag = "EventDispatcher";

// Numbers the nodes that carry listeners in drawing order: children with z < 0, the node, then
// the other children. Visibility does not matter.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& wanted, size_t& next) {
    // A transition has both scenes on stage: the incoming one is drawn over the outgoing one.
    if (auto* t = dynamic_cast<const TransitionScene*>(node)) {
        if (t->getOutScene()) numberInDrawOrder(t->getOutScene(), wanted, next);
        if (t->getInScene()) numberInDrawOrder(t->getInScene(), wanted, next);
    }
    const auto& children = node->getChildren();
    size_t i = 0;
    // The scan stops at the first child with z >= 0, so it relies on the children being sorted by
    // local z-order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], wanted, next);
    // find instead of [] keeps nodes without listeners out of the map.
    auto it = wanted.find(node);
    if (it != wanted.end()) it->second = next;
    // Counts nodes without listeners too, since only the relative order matters. A node with one
    // child at z -1 and one at z 2 gets 1, its children 0 and 2.
    ++next;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], wanted, next);
}

// The rank of a node that the walk never reached; the largest size_t cannot collide with a real
// position.
constexpr size_t kNotInTree = static_cast<size_t>(-1);

} // namespace

EventDispatcher::EventDispatcher() = default;

// Listeners can outlive the dispatcher through references held elsewhere, so their registration
// state is reset.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Shared by both ways of registering. The checks come before the first change, so a refused
// listener is left as it was.
void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        ELOGW(kTag, "addEventListener: no listener given");
        return;
    }
    if (listener->registered_) {
        ELOGW(kTag, "addEventListener: the listener is registered already");
        return;
    }
    // Dispatch calls onTouchBegan, onAcceleration and onEvent without testing them for null, and
    // so depends on this check.
    if (!listener->checkAvailable()) {
        ELOGW(kTag, "addEventListener: the listener has no handler; not registered");
        return;
    }
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // A rising number that breaks ties: among equals, the listener registered first is called
    // first. std::sort is not stable, so the order has to be explicit.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
    // Counts listeners per node, which lets the calls for a single node return early without
    // scanning the list.
    if (node) ++perNode_[node];
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ELOGW(kTag, "addEventListenerWithSceneGraphPriority: no node given");
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    // Negative priorities run before the node-bound listeners and positive ones after them; zero
    // belongs to neither side.
    if (fixedPriority == 0) {
        ELOGW(kTag, "addEventListenerWithFixedPriority: priority 0 is the scene graph's; not registered");
        return;
    }
    add(listener, nullptr, fixedPriority);
}

RefPtr<EventListener> EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                              std::function<void(EventCustom*)> callback) {
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    // add() returns nothing, so success is read back from the listener; a refused one gives null.
    return listener->isRegistered() ? RefPtr<EventListener>(listener) : nullptr;
}

// Resets a listener's own state and the count for its node. Callers take it out of listeners_
// first and hold a reference during the call.
void EventDispatcher::unregister(EventListener& listener) {
    if (listener.node_) {
        auto it = perNode_.find(listener.node_);
        // Dropping the entry at zero keeps count() meaningful and leaves no stale address that a
        // later node could share.
        if (it != perNode_.end() && --it->second <= 0) perNode_.erase(it);
    }
    listener.registered_ = false;
    listener.node_ = nullptr;
    // Without this, a listener registered again in mid-touch would still count as a claimer.
    if (listener.getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne&>(listener).claimed_.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // A dispatch in progress holds its own snapshot, so erasing here is safe.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // The list may own the last reference, and unregister() still needs the object after the
    // erase.
    RefPtr<EventListener> hold = *it;
    listeners_.erase(it);
    unregister(*hold);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || !perNode_.count(node)) return;
    // The predicate only sets references aside. Unregistering waits until erase_if is done,
    // because it clears node_, the field being tested.
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) {
        if (l->node_ != node) return false;
        removed.push_back(l);
        return true;
    });
    for (auto& l : removed)
        unregister(*l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) {
        // The type test must come first: the cast below is valid only for custom listeners.
        if (l->getType() != EventListener::Type::Custom) return false;
        if (static_cast<const EventListenerCustom&>(*l).getEventName() != eventName) return false;
        removed.push_back(l);
        return true;
    });
    for (auto& l : removed)
        unregister(*l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> removed;
    // Swapping first leaves the dispatcher empty before any listener is unregistered or released.
    removed.swap(listeners_);
    for (auto& l : removed)
        unregister(*l);
    perNode_.clear();
}

// Marks only the listeners registered now. One added to the node later starts unpaused, though
// isActive still holds it back while the node is not running.
void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    if (!perNode_.count(node)) return;
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    if (!perNode_.count(node)) return;
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

size_t EventDispatcher::getListenerCount() const { return listeners_.size(); }

// Checked when the snapshot is built and again before a listener is called. Listeners without a
// node do not depend on any node running.
bool EventDispatcher::isActive(const EventListener& l) {
    if (!l.registered_ || !l.enabled_ || l.paused_) return false;
    return !l.node_ || l.node_->isRunning();
}

// Builds the delivery order as a list of owning references, so later changes to listeners_ do not
// disturb a loop over it. For example: priorities -5 and -1, then nodes ranked 7 and 3, then
// priorities 1 and 2.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type, Node* root, int claimedTouch,
                                                            bool onlyClaimers) const {
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const auto& l : listeners_) {
        if (l->getType() != type || !isActive(*l)) continue;
        // The cast relies on callers asking for claimers only together with the TouchOneByOne
        // type.
        if (onlyClaimers && !static_cast<const EventListenerTouchOneByOne&>(*l).hasClaimed(claimedTouch)) continue;
        if (l->node_)
            graph.push_back(l);
        else if (l->fixedPriority_ < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    // Ranking walks the whole tree under the root, so it is skipped when no node-bound listener
    // qualifies.
    if (!graph.empty()) {
        if (root) {
            std::unordered_map<const Node*, size_t> rank;
            for (const auto& l : graph)
                rank.emplace(l->node_, kNotInTree);
            size_t next = 0;
            numberInDrawOrder(root, rank, next);
            // Listeners of nodes outside the root's tree (another scene) get nothing.
            std::erase_if(graph, [&](const RefPtr<EventListener>& l) { return rank[l->node_] == kNotInTree; });
            std::sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                size_t ra = rank[a->node_], rb = rank[b->node_];
                if (ra != rb) return ra > rb; // drawn later = on top = first
                return a->order_ < b->order_;
            });
        } else {
            // Without a root there is no drawing order to follow, so registration order decides.
            std::sort(graph.begin(), graph.end(), [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                return a->order_ < b->order_;
            });
        }
    }
    std::vector<RefPtr<EventListener>> all;
    all.reserve(before.size() + graph.size() + after.size());
    for (auto* part : {&before, &graph, &after})
        for (auto& l : *part)
            all.push_back(std::move(l));
    return all;
}

RefPtr<Touch> EventDispatcher::touchFor(int id) const {
    for (const auto& t : touches_)
        if (t->getId() == id) return t;
    return nullptr;
}

// Drops touches without telling the listeners. Later phases of these ids are then ignored by
// dispatchTouch until a new began arrives.
void EventDispatcher::forgetTouches() {
    touches_.clear();
    for (auto& l : listeners_)
        if (l->getType() == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne&>(*l).claimed_.clear();
}

// Sends a cancel to the claimers that come after `top` in delivery order. The touches stay in
// touches_, so `top` and the listeners before it keep their claims and go on receiving them.
void EventDispatcher::cancelTouchesBelow(EventListener* top, Node* root) {
    if (!top || touches_.empty()) return;
    RefPtr<Node> holdRoot(root);
    const std::vector<RefPtr<EventListener>> order = ordered(EventListener::Type::TouchOneByOne, root);
    auto first = std::find(order.begin(), order.end(), top);
    if (first == order.end()) return; // not listening under this root: nothing lies below it
    // A copy, because a handler may start another dispatch that changes touches_.
    const std::vector<RefPtr<Touch>> touches = touches_;
    for (const RefPtr<Touch>& touch : touches) {
        const int id = touch->getId();
        // isStopped is not consulted in this function, so a handler cannot keep the cancel from
        // listeners further down.
        EventTouch event(TouchPhase::Cancelled, touch.get());
        for (auto it = first + 1; it != order.end(); ++it) {
            auto& l = static_cast<EventListenerTouchOneByOne&>(**it);
            // An earlier handler may have removed, paused or disabled this one.
            if (!isActive(l) || !l.hasClaimed(id)) continue;
            // The handler may remove the node; this keeps it alive until the call returns.
            RefPtr<Node> holdNode(l.node_);
            event.setCurrentTarget(l.node_);
            // Released before the call, so a dispatch started by the handler does not deliver this
            // touch to the listener again.
            l.releaseClaim(id);
            if (l.onTouchCancelled) {
                auto call = l.onTouchCancelled; // the handler may replace itself
                call(touch.get(), &event);
            }
        }
    }
}

// Runs one phase of one touch. Began creates or restarts the Touch and offers it to the active
// listeners in order; the other phases go to claimers, and the last one removes the touch.
void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location, Node* root) {
    RefPtr<Touch> touch = touchFor(id);
    if (phase == TouchPhase::Began) {
        if (touch) {
            // A began without the end of the last touch of this id: start over.
            for (auto& l : listeners_)
                if (l->getType() == EventListener::Type::TouchOneByOne)
                    static_cast<EventListenerTouchOneByOne&>(*l).releaseClaim(id);
        } else {
            touch = makeRef<Touch>();
            touches_.push_back(touch);
        }
        touch->begin(id, location);
    } else {
        if (!touch) return; // the touch began before a transition, or never
        touch->moveTo(location);
    }

    // A handler may replace the running scene, so the root is held for the whole dispatch.
    RefPtr<Node> holdRoot(root);
    EventTouch event(phase, touch.get());
    bool began = phase == TouchPhase::Began;
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::TouchOneByOne, root, id, !began)) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*listener);
        // An earlier handler may have removed, paused or disabled this one.
        if (!isActive(l)) continue;
        RefPtr<Node> holdNode(l.node_);
        event.setCurrentTarget(l.node_);
        if (phase == TouchPhase::Began) {
            auto began = l.onTouchBegan; // the handler may replace itself
            if (!began(touch.get(), &event)) {
                // A refusal normally passes the touch to the next listener, but stopping the event
                // ends the search even then.
                if (event.isStopped()) break;
                continue;
            }
            // The handler may have removed its own listener, which cleared its claims; adding one
            // now would leave it behind on an unregistered listener.
            if (l.registered_) l.addClaim(id);
            // With a non-swallowing listener above a swallowing one, both can claim the touch, and
            // those below never see it begin.
            if (l.swallow_ || event.isStopped()) break;
            continue;
        }
        // The snapshot held claimers only, but a handler called earlier in this loop may have
        // caused the claim to be dropped.
        if (!l.hasClaimed(id)) continue;
        const std::function<void(Touch*, Event*)>* handler = &l.onTouchMoved;
        if (phase == TouchPhase::Ended) handler = &l.onTouchEnded;
        if (phase == TouchPhase::Cancelled) handler = &l.onTouchCancelled;
        // Ended and cancelled give up the claim before the call, so a cancel triggered inside the
        // handler skips this listener.
        if (phase != TouchPhase::Moved) l.releaseClaim(id);
        if (*handler) {
            auto call = *handler; // the handler may replace itself
            call(touch.get(), &event);
        }
        if (l.swallow_ || event.isStopped()) break;
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // The loop may have stopped before reaching some claimers. Clearing the id everywhere
        // keeps an old claim from applying to the next touch that uses it.
        for (auto& l : listeners_)
            if (l->getType() == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne&>(*l).releaseClaim(id);
        std::erase(touches_, touch);
    }
}

// Keys have no claims: active listeners are called in order until one stops the event, and one
// without a handler for this direction is passed over.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed, Node* root) {
    RefPtr<Node> holdRoot(root);
    EventKeyboard event(code, pressed);
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::Keyboard, root)) {
        auto& l = static_cast<EventListenerKeyboard&>(*listener);
        if (!isActive(l)) continue;
        RefPtr<Node> holdNode(l.getAssociatedNode());
        event.setCurrentTarget(l.getAssociatedNode());
        auto call = pressed ? l.onKeyPressed : l.onKeyReleased;
        if (call) call(code, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& sample, Node* root) {
    RefPtr<Node> holdRoot(root);
    EventAcceleration event(sample);
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::Acceleration, root)) {
        auto& l = static_cast<EventListenerAcceleration&>(*listener);
        if (!isActive(l)) continue;
        RefPtr<Node> holdNode(l.getAssociatedNode());
        event.setCurrentTarget(l.getAssociatedNode());
        // Each listener gets its own copy, so changes made through the pointer reach neither the
        // event nor later listeners.
        Acceleration copy = sample;
        auto call = l.onAcceleration;
        call(&copy, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    // With no root, node-bound listeners are not limited to one scene; their node only has to be
    // running.
    for (const RefPtr<EventListener>& listener : ordered(EventListener::Type::Custom, nullptr)) {
        auto& l = static_cast<EventListenerCustom&>(*listener);
        // ordered() filters by type alone, so the name is matched here.
        if (!isActive(l) || l.getEventName() != eventName) continue;
        RefPtr<Node> holdNode(l.getAssociatedNode());
        event.setCurrentTarget(l.getAssociatedNode());
        auto call = l.onEvent;
        call(&event);
        if (event.isStopped()) break;
    }
}

} // namespace engine
