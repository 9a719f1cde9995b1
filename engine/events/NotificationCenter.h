#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Named notifications between parts of the game that do not know each other. An observer is a
// (target, name) pair with a callback; posting calls every observer of that name, in the order
// they were added, with the posted object. Observers may add or remove observers while a post
// runs: a removed one is not called again, an added one waits for the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // Adding the same target and name again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // The number of observers removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Observer> observers_;
};

} // namespace engine
