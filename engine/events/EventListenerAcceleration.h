#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

// Accelerometer samples, delivered at most once a frame while the accelerometer is enabled
// (Director::setAccelerometerEnabled).
class EventListenerAcceleration : public EventListener {
public:
    using Callback = std::function<void(Acceleration*, Event*)>;
    static RefPtr<EventListenerAcceleration> create(Callback callback);

    Callback onAcceleration;

    bool checkAvailable() const override { return static_cast<bool>(onAcceleration); }
    RefPtr<EventListener> clone() const override;

private:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

} // namespace engine
