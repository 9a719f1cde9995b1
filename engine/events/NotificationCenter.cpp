/*
 * Keeps a flat list of observers and calls those whose name matches a post. Each callback sits
 * behind a shared pointer, which both keeps it alive while it runs and serves as the identity of
 * one registration. Posting relies on that identity to notice changes made by callbacks.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    if (!callback) {
        ELOGW("Notification", "addObserver(%s): no callback given", name.c_str());
        return;
    }
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) {
            // A new pointer marks a new registration, so a running post skips the old callback.
            // The observer keeps its place in the order.
            o.callback = std::make_shared<Callback>(std::move(callback));
            return;
        }
    }
    observers_.push_back({target, name, std::make_shared<Callback>(std::move(callback))});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target && o.name == name; });
}

int NotificationCenter::removeAllObservers(const void* target) {
    return static_cast<int>(std::erase_if(observers_, [&](const Observer& o) { return o.target == target; }));
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> hold(object);
    // Callbacks may change observers_, so the loop walks a copy.
    std::vector<Observer> snapshot;
    for (const Observer& o : observers_)
        if (o.name == name) snapshot.push_back(o);
    for (const Observer& o : snapshot) {
        // Skip observers removed (or replaced) by an earlier callback of this post.
        auto it = std::find_if(observers_.begin(), observers_.end(), [&](const Observer& cur) {
            return cur.target == o.target && cur.name == o.name && cur.callback == o.callback;
        });
        if (it == observers_.end()) continue;
        std::shared_ptr<Callback> callback = o.callback;
        (*callback)(object);
    }
}

} // namespace engine
