#pragma once

#include <vector>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ClippingNode;
class Scene;
class Sprite;
} // namespace engine

// The ketchup step of the fries: a bottle dragged over the chosen box puts a drop on each fry
// whose top it passes; the flags go to the eat scene, reset takes all ketchup off.
class FriesAddKetchupScene : public ExtensionScene {
public:
    static constexpr float kBoxX = 320, kBoxY = 520;
    // Half the side of the square around a fry's top that the nozzle must reach.
    static constexpr float kHitHalf = 30;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesAddKetchupScene> create();
    ~FriesAddKetchupScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData();

    void _showFries();
    void _resetKetchup();
    // Where next leads: this scene is replaced with the eat scene.
    void _showEatScene();

    // The drop picture number for fry m.
    static int dropNumber(int m) { return 4 - m % 4; }

    engine::Sprite* background = nullptr;
    engine::Sprite* boxDown = nullptr;
    engine::Sprite* boxOn = nullptr;
    engine::ClippingNode* friesClip = nullptr;
    std::vector<DragNode*> fries;
    DragNode* ketchup = nullptr;
    bool ketchupAdded = false;
    // Drops still growing on their fries; a reset takes them away before they colour a fry.
    std::vector<engine::Sprite*> drops;

protected:
    FriesAddKetchupScene() = default;

private:
    void pour(DragNode* fry, int index);
};
