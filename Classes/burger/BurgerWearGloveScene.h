#pragma once

#include <array>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class TouchLayer;

// The glove step: the glove is dragged onto the hand until it takes hold, then four strokes over
// it pull it on, the hand growing back to full size while the glove shrinks onto it.
class BurgerWearGloveScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerWearGloveScene> create();

    ~BurgerWearGloveScene() override;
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

    // Glove places off the hand: where it takes hold, then after each stroke stage.
    static const std::array<engine::Vec2, 6> sGloveOffsets;
    static const int sGloveStageLimit;

    engine::Sprite* gloveBackground = nullptr;
    TouchLayer* gloveTouchLayer = nullptr;
    engine::Sprite* gloveHand = nullptr;
    engine::Sprite* gloveStrokeTarget = nullptr;
    DragNode* gloveNode = nullptr;
    int gloveMoveCount = 0;
    int gloveStage = 0;

protected:
    BurgerWearGloveScene() = default;

private:
    void _takeHold();
    void _pullOn(bool stroke);
    void _showStrokeHint();
    void _finish();
};
