#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A full-screen layer that hands every touch to the scene through three callables. It never
// swallows; when disabled it refuses new touches only, so a touch already under way still
// reports its moves and its end.
class TouchLayer : public engine::Layer {
public:
    using TouchCallback = std::function<void(engine::Touch*, engine::Event*)>;

    static engine::RefPtr<TouchLayer> create();
    ~TouchLayer() override = default;
    bool init() override;

    TouchCallback touchBeganCallback;
    TouchCallback touchMovedCallback;
    TouchCallback touchEndedCallback;

    void setTouchLayerEnable(bool enable) { enabled_ = enable; }
    bool getToucnEable() const { return enabled_; }

    bool TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMove(engine::Touch* touch, engine::Event* event);
    // Also for a cancelled touch.
    void TouchEnded(engine::Touch* touch, engine::Event* event);

private:
    bool enabled_ = false;
};
