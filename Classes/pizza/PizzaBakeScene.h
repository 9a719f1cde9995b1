#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine
class OvenNode;

// The pizza's third step: the door tapped open, the raw pizza in its pan dragged into the oven,
// the dials set; while it bakes the raw layers give way to the baked ones; then an oven glove
// carries the pan out and the cut step replaces the scene.
class PizzaBakeScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaBakeScene> create();
    ~PizzaBakeScene() override = default;

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    // Where the glove puts the pan down, and how far below it the glove may be let go in vain.
    static constexpr float kPanRestY = 860;
    static constexpr float kReleaseDrop = 200;

    engine::Sprite* background = nullptr;
    DragNode* pan = nullptr;
    engine::Node* pizzaHolder = nullptr;
    DragNode* glove = nullptr;
    OvenNode* oven = nullptr;

protected:
    PizzaBakeScene() = default;

    void _showPan();
    void _doBake();
    void _showGlove();
    void _finishAll();

private:
    void onDoor();
    void onBake(int stage);
    // Moves the pan under another parent at a position there, alive throughout.
    void movePan(engine::Node* parent, const engine::Vec2& at, int z);
    // A pizza layer of the holder from a picture, squashed to lie flat; null when it does not load.
    engine::Sprite* addLayer(const std::string& picture, const std::string& name);
};
