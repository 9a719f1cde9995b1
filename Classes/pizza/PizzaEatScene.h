#pragma once

#include "decoration/ShareBaseScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
} // namespace engine
class DecorateManager;
class DragNode;
class EatLayer;

// The pizza's eat scene: the slice the cut step saved slides in on a plate, half as big again,
// and is bitten away with a pizza-shaped bite at the end of every touch. Everything round the
// eating comes from the base; there is no way back to the cutting.
class PizzaEatScene : public ShareBaseScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaEatScene> create();
    ~PizzaEatScene() override;

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData() override;
    // Eat again: a fresh tracker and a whole slice, in place.
    void _reset() override;

    void _showPlate();
    // The tracker's snapshots and the saved slice as a bitable layer, in the food container;
    // with `slide` the container comes in from the left.
    void _showPizza(bool slide);

    // The slice the cut step saves in the writable folder (not a pack file).
    // asset-ignore: pizza_dec.png
    static constexpr const char* kPictureName = "pizza_dec.png";
    static constexpr const char* kBiteShape = "content/eatShape3.png";
    static constexpr float kPictureScale = 1.5f;

    engine::Sprite* eatBackground = nullptr;
    EatLayer* eatTouchLayer = nullptr;
    engine::Layer* foodContainer = nullptr;
    DecorateManager* eatManager = nullptr;
    engine::Sprite* eatPlate = nullptr;

protected:
    PizzaEatScene() = default;
};
