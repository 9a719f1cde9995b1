#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Event;
class NodeGrid;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class TouchLayer;

// The kneading step: rubbing a finger over the bowl kneads the meat (the hand works, the meat
// ripples); every 40 counted moves make a stage, every fourth stage a smoother mixture, and the
// 20th stage ends the step.
class BurgerMixScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerMixScene> create();

    ~BurgerMixScene() override;
    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMove(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);

    // Tags the meat's ripple and the hand's kneading.
    static constexpr int mixRippleTag = 100;
    static constexpr int kMovesPerStage = 40;
    static constexpr int kLastStage = 20;

    engine::Sprite* mixBackground = nullptr;
    TouchLayer* mixTouchLayer = nullptr;
    engine::Sprite* mixBowl = nullptr;
    engine::Sprite* mixMeat = nullptr;
    engine::NodeGrid* mixMeatGrid = nullptr;
    engine::Sprite* mixHand = nullptr;
    int mixMoveCount = 0;
    int mixStage = 0;

protected:
    BurgerMixScene() = default;

private:
    void _showBowl();
    void _showHand();
    void _finish();
};
