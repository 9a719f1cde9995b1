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

// The hot dog's second step: two spoons of oil into the pan, then each of three sausages put in
// the pan and rubbed with the finger (it wobbles, oil spatters, it turns shiny in four stages)
// and carried to the plate at the left.
class HotdogGreaseScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogGreaseScene> create();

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

    // Counted moves per sausage stage.
    static int sGreaseRubsPerStage;
    // Picks the oil-drop picture; never reset, so the pictures cycle across sausages and visits.
    static int sOilParticleCounter;
    static constexpr int kWobbleTag = 100;

    engine::Sprite* background = nullptr;
    TouchLayer* touchLayer = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panOil = nullptr;
    engine::NodeGrid* waveGrid = nullptr;
    engine::Sprite* oilBottle = nullptr;
    DragNode* oilSpoon = nullptr;
    engine::Sprite* leftPlate = nullptr;
    engine::Sprite* rightPlate = nullptr;
    DragNode* sausageInPan = nullptr;
    int spoonCount = 0;
    int rubCount = 0;
    int greasedCount = 0;

protected:
    HotdogGreaseScene() = default;

private:
    void _showPan();
    void _showOil();
    void _showPlateRight();
    void _showPlateLeft();
    void _finishAddOil();
    void _finishAll();

    void pourOil(DragNode* spoon);
    void dropSausage(DragNode* sausage);
    void showOilDrop();
    void nextStage(int stage);
    // The sausage in the pan is raw and not yet greased: only then do rubs count.
    bool rubbing() const;

    bool leftPlateShown_ = false;
};
