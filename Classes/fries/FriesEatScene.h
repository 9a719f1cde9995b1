#pragma once

#include <string>
#include <vector>

#include "decoration/ShareBaseScene.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ClippingNode;
class Scene;
class Sprite;
} // namespace engine

// The fries' eat scene: the chosen box with its fifteen fries, those that got ketchup dressed.
// A fry pulled out and let go outside the box is eaten in two or three bites, one let go over the
// box goes back to its place; all fifteen eaten bring eat again and next.
class FriesEatScene : public ShareBaseScene {
public:
    static constexpr float kBoxX = 320, kBoxY = 520;
    // A fry taken out is drawn above the box front.
    static constexpr int kHeldZ = 20;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesEatScene> create();
    ~FriesEatScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData() override;
    // Eat again: every fry whole in its place, none counted.
    void _reset() override;

    void _showFries();

    // Bites that eat fry m, and the picture (in the scene's folder) after bite i of them, for
    // every bite but the last, which leaves nothing.
    static int biteCount(int m) { return m % 4 == 1 ? 2 : 3; }
    static std::string bitePicture(int m, int bite);
    // Where a released fry goes back instead of being eaten: the back picture less 60 at the
    // sides and 120 at the bottom, in the content layer.
    engine::Rect boxRect() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* boxDown = nullptr;
    engine::Sprite* boxOn = nullptr;
    engine::ClippingNode* friesClip = nullptr;
    std::vector<DragNode*> fries;
    int eatenCount = 0;

protected:
    FriesEatScene() = default;

private:
    // A fry let go (moved or clicked): back into the box over it, else eaten.
    void _release(DragNode* prop);
    void _eat(DragNode* prop);
    void _countEaten();
    static engine::Sprite* boxFryOf(DragNode* prop);
};
