#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine
class OvenNode;

// The nachos' second step: the pan filled in the first step is rebuilt from the play state and
// baked in the oven (door, dials, 15 s); the chips toast, the cheese melts. When the glove
// arrives the baked nachos are saved as "nachos.png" for the topping step, and the glove lifts
// the pan out.
class NachoBakeScene : public ExtensionScene {
public:
    static constexpr int kPieceKinds = 6;
    static const char* const sNachoPieceNames[kPieceKinds];
    // The baked base for a number of chip pours.
    static const char* basePicture(int pourCount);
    // When a piece's change starts after the bake begins: c × 0.02 + base, compared in single
    // precision, and a draw of base + 0…1.6 s once above 4 s.
    static float pieceDelay(int cheeseCount, float base);

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<NachoBakeScene> create();

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    engine::Sprite* background = nullptr;
    DragNode* pan = nullptr;
    engine::Node* pieces = nullptr;
    DragNode* glove = nullptr;
    engine::Sprite* bakedBase = nullptr;
    OvenNode* oven = nullptr;
    // Set once the glove has carried the pan out: the step is ending.
    bool finishing = false;

protected:
    NachoBakeScene() = default;

private:
    void _showPan();
    void _doBake();
    void _showGlove();
    void _saveNachos();
    void _finish();

    void _onDoor(OvenNode* oven);
    void _onBake(OvenNode* oven, int stage);
    void _addBubble(engine::Sprite* cheese, int cheeseCount);
    // Moves the prop under a new parent without stopping its actions.
    static void _moveTo(engine::Node* node, engine::Node* parent, int z);
};
