#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The nachos' last making step: the baked nachos ("nachos.png") in a pan, a bowl of sour cream
// and one of salsa, each with a spoon. A spoon filled in its bowl and brought over the pan tips a
// dollop onto the nachos. After both sauces, or at "next", the topped nachos are saved as
// "nachos_dec.png" and the eat scene follows; "reset" takes the sauces off again.
class NachoDecorateScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<NachoDecorateScene> create();

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    engine::Sprite* background = nullptr;
    engine::Sprite* panBack = nullptr;
    engine::Sprite* panFront = nullptr;
    engine::Node* nachosHolder = nullptr;
    engine::Sprite* salsaBowl = nullptr;
    engine::Sprite* creamBowl = nullptr;
    DragNode* salsaSpoon = nullptr;
    DragNode* creamSpoon = nullptr;
    int sauceCount = 0;
    // Set when the step has begun to end (the second sauce or "next"): no reset, no second "next".
    bool finishing = false;

protected:
    NachoDecorateScene() = default;

private:
    void _showPan();
    void _showSauce();
    void _reset();
    void _saveNachos();
    // The switch to the eat scene.
    void _showEatScene();

    void _tip(DragNode* spoon, engine::Sprite* bowl, bool cream);
};
