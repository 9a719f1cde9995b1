#pragma once

#include "core/DecorateConfigData.h"
#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ClippingNode;
class Scene;
class Sprite;
} // namespace engine
class ItemScrollView;

// The box step of the fries: the fried fries fly into a paper box, then a strip of box designs
// comes; next pushes the ketchup step over this scene.
class FriesDecorateScene : public ExtensionScene {
public:
    static constexpr float kBoxX = 320, kBoxY = 330;
    static constexpr int kDefaultBox = 7;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesDecorateScene> create();
    ~FriesDecorateScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData();

    void _showFries();
    void _showBoxs();
    void _onDecorationCallback(int itemNumber, DecorateConfigData record);

    engine::Sprite* background = nullptr;
    ItemScrollView* boxStrip = nullptr;
    engine::Sprite* boxDown = nullptr;
    engine::Sprite* boxOn = nullptr;
    engine::ClippingNode* friesClip = nullptr;

protected:
    FriesDecorateScene() = default;
};
