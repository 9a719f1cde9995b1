#pragma once

#include "decoration/ShareBaseScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
} // namespace engine
class DecorateManager;
class EatLayer;

// The burger's eat scene: the burger the decorating step saved slides in over a plate and is
// bitten away at the end of every touch. Everything round the eating comes from the base.
class BurgerEatScene : public ShareBaseScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerEatScene> create();
    ~BurgerEatScene() override;

    bool init() override;
    void _initData() override;
    // Eat again: a fresh tracker and a whole burger, in place.
    void _reset() override;

    void _showPlate();
    // The tracker's snapshots and the saved burger as a bitable layer, in the food container;
    // with `slide` the container comes in from the left.
    void _showHotdog(bool slide);

    // The burger the decorating step saves in the writable folder (not a pack file).
    // asset-ignore: burger_dec.png
    static constexpr const char* kPictureName = "burger_dec.png";

    engine::Sprite* eatBackground = nullptr;
    EatLayer* eatTouchLayer = nullptr;
    engine::Layer* foodContainer = nullptr;
    DecorateManager* eatManager = nullptr;
    engine::Sprite* eatPlate = nullptr;

protected:
    BurgerEatScene() = default;
};
