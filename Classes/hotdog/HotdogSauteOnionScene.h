#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The hot dog's first step: two spoons of oil into the pan, the chopped onions poured in (every
// fourth piece a physics box), stirred with the spatula through four cooking stages with brown
// sugar and garlic halfway, then scooped onto a paper-lined plate in two scoops.
class HotdogSauteOnionScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogSauteOnionScene> create();

    ~HotdogSauteOnionScene() override;
    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    static constexpr int kPieces = 200;
    static constexpr int kStirsPerStage = 600;
    // Pieces with a body are kept this far from the pan's middle, inside its rim.
    static constexpr float kPanInnerReach = 92.f;
    // Design units a second.
    static constexpr float kPieceTopSpeed = 240.f;

    engine::Sprite* background = nullptr;
    engine::Sprite* stove = nullptr;
    engine::Sprite* stoveFlame = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panOil = nullptr;
    engine::Node* onionNode = nullptr;
    engine::Sprite* oilBottle = nullptr;
    DragNode* oilSpoon = nullptr;
    DragNode* onionPlate = nullptr;
    engine::Sprite* onionHeap = nullptr;
    engine::Sprite* sugarBowl = nullptr;
    DragNode* sugarSpoon = nullptr;
    engine::Sprite* sugarLayer = nullptr;
    DragNode* garlicBowl = nullptr;
    engine::Sprite* garlicHeap = nullptr;
    engine::Sprite* garlicLayer = nullptr;
    DragNode* shovel = nullptr;
    engine::Sprite* servingPlate = nullptr;
    engine::Sprite* paper = nullptr;
    int oilCount = 0;
    int stirCount = 0;
    int scoopCount = 0;

protected:
    HotdogSauteOnionScene() = default;

private:
    void _showStove();
    void _showPan();
    void _showOil();
    void _finishAddOil();
    void _showOnion();
    void _pourOnion();
    void _finishPourOnion();
    void _showBrownSugar();
    void _pourBrownSugar();
    void _showGarlic();
    void _pourGarlic();
    void _showShovel();
    void _showPlate();
    void _finishAll();

    void moveOilSpoon(DragNode* spoon);
    void moveSugarSpoon(DragNode* spoon);
    void dropIntoPan(DragNode* prop, const engine::Vec2& offset, engine::Sprite* heap, const engine::Vec2& heapMove,
                     void (HotdogSauteOnionScene::*pour)(), const char* homePicture);
    void stir(DragNode* spatula, const engine::Vec2& point);
    void showStage(int stage);
    void scoop(DragNode* spatula, const engine::Vec2& point);
    void deliver(DragNode* spatula);
    // Puts back every boxed piece that the spatula or a box pushed past the pan's inner area.
    void keepPiecesInPan(float dt);
};
