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

// The hot dog's eat scene: the hot dog the bun step saved slides in on its board and is bitten
// away at the end of every touch. Everything round the eating comes from the base.
class HotdogEatScene : public ShareBaseScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogEatScene> create();
    ~HotdogEatScene() override;

    bool init() override;
    void _initData() override;
    // Eat again: a fresh tracker and a whole hot dog, in place.
    void _reset() override;

    void _showPlate();
    // The tracker's snapshots and the saved hot dog as a bitable layer, in the food layer; with
    // `animated` the food layer comes in from the left with the board.
    void _showHotdog(bool animated);

    // The hot dog comes to rest with its centre on the board's.
    static constexpr float kBoardX = 320, kBoardY = 410;

    engine::Sprite* background = nullptr;
    EatLayer* eatTouchLayer = nullptr;
    engine::Layer* foodLayer = nullptr;
    DecorateManager* decorateManager = nullptr;
    engine::Sprite* board = nullptr;

protected:
    HotdogEatScene() = default;
};
