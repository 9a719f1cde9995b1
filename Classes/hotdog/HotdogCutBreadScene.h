#pragma once

#include <string>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Button;
class ClippingNode;
class Node;
class Scene;
class Sprite;
} // namespace engine
class ScribbleSauce;

// The hot dog's last making step: cut the bun with the knife, put the grilled sausage and the
// onions in, draw with ketchup and mustard; "next" saves the dressed hot dog as "hotdog_dec.png"
// for the eat scene, "reset" wipes the sauce.
class HotdogCutBreadScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogCutBreadScene> create();

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    static constexpr int kCutMoves = 20;
    // asset-ignore: hotdog_dec.png
    static constexpr const char* kSavedName = "hotdog_dec.png";
    // The saved picture's full path in the writable folder.
    static std::string savedPath();

    engine::Sprite* background = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* sausagePlate = nullptr;
    engine::Sprite* bun = nullptr;
    engine::Sprite* bottomBun = nullptr;
    engine::Sprite* topBun = nullptr;
    engine::Sprite* crumbs = nullptr;
    DragNode* sausage = nullptr;
    DragNode* knife = nullptr;
    engine::Node* fillingNode = nullptr;
    DragNode* onion = nullptr;
    engine::Sprite* onionPlate = nullptr;
    DragNode* sauceBottle0 = nullptr;
    DragNode* sauceBottle1 = nullptr;
    engine::ClippingNode* sauceClip = nullptr;
    ScribbleSauce* sauceCanvas = nullptr;
    int cutMoveCount = 0;

protected:
    HotdogCutBreadScene() = default;

private:
    void _showBread();
    void _showKnife();
    void _finishCutBread();
    void _showSausage();
    void _finishAddSausage();
    void _showOnion();
    void _finishAddOnion();
    void _showSause();
    void _reset();
    void _saveHotdog();
    // Where "next" leads: the hot dog's eat scene.
    void _openEatScene();

    void cut(DragNode* blade, const engine::Vec2& point);
    void takeBottle(DragNode* bottle);
    void sendBottleHome(DragNode* bottle);
    DragNode* makeBottle(int tag, const engine::Vec2& rest);
    DragNode* otherBottle(const DragNode* bottle) const;
};
