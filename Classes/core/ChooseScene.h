#pragma once

#include <array>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The food-choice scene: five carts drop in with their food hopping on them; the first tap on a
// cart stores that food, clears the recipe card, switches the music and names the food.
class ChooseScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<ChooseScene> create();

    bool init() override;
    void onEnter() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    // The bar's buttons keep the base's handling; this one takes the carts' touch events.
    using ExtensionScene::onButtonCallback;
    void onButtonCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    bool isPicked() const { return picked; }

    // Cart places when the layout template cannot give them (design units).
    static const std::array<engine::Vec2, 5> kFallbackPlaces;

protected:
    ChooseScene() = default;

private:
    std::array<engine::Vec2, 5> cartPlaces() const;
    engine::Vec2 placeOnScreen(const engine::Vec2& designPlace) const;
    void addFoods(engine::Node* cart, int food);

    engine::Sprite* background = nullptr;
    bool picked = false;
};
