#pragma once

#include <functional>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// The eat scenes' whole-screen touch layer: the start of every touch is reported with its point
// and whether it lies in the drink rectangle, the end (or cancel) with its point, in world
// coordinates. It claims every touch and never swallows, so nodes below still get them.
class EatLayer : public engine::Layer {
public:
    static engine::RefPtr<EatLayer> create();
    ~EatLayer() override = default;
    bool init() override;

    std::function<void(const engine::Vec2& point, bool inDrink)> eatBeganCallback;
    std::function<void(const engine::Vec2& point)> eatEndedCallback;

    void setDrinkable(bool drinkable) { drinkable_ = drinkable; }
    bool isDrinkable() const { return drinkable_; }
    void setDrinkRect(const engine::Rect& rect) { drinkRect_ = rect; }
    const engine::Rect& getDrinkRect() const { return drinkRect_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    bool drinkable_ = false;
    engine::Rect drinkRect_;
};
