#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The pizza's fourth step: the baked pizza dragged from its pan onto a serving board, where it
// shows as six slices, then cut three times with a pizza cutter (every 30 knife moves one cut
// runs by itself); a slice is saved for eating and the eat step follows.
class PizzaCutScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaCutScene> create();
    ~PizzaCutScene() override = default;

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    static constexpr int kMovesPerCut = 30;
    static constexpr int kCuts = 3;
    // The frame shared by the slice pictures, their masks and cut-outs.
    static constexpr int kSliceWidth = 414;
    static constexpr int kSliceHeight = 262;

    engine::Sprite* background = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panHandle = nullptr;
    DragNode* pizza = nullptr;
    engine::Sprite* servingPan = nullptr;
    engine::Node* slicesNode = nullptr;
    DragNode* knife = nullptr;
    int cutCount = 0;
    int knifeMoveCount = 0;

protected:
    PizzaCutScene() = default;

    void _showPan();
    void _showKnifeTool();
    void _removeKnifeTool();
    void _savePizza();
    void _finishAll();

private:
    void startCut();
    void endCut(int cut);
    // The step's way on to eating: the eat scene in place of this one, through the fade.
    void openEatScene();
};
