#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "framework/RuntimePermissionDelegate.h"

namespace engine {
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine
class MakeEatLayer;

// The nachos' eat scene: the topped nachos ("nachos_dec.png") in a pan, eaten with a spoon in nine
// spoonfuls, one cell of a 3 × 3 grid each. It keeps its own bar handling but takes every piece of
// it from the eat-scene base.
class NachoEatScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<NachoEatScene> create();

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(engine::Ref* object) override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    void _showNachos();
    void _showSpoon();
    void _reset();
    engine::RefPtr<engine::RenderTexture> getResultRender();
    void _savePhoto();

    // Where spoonful n (0 to 8) is taken, from the pan's position: columns right to left, rows
    // top to bottom.
    static engine::Vec2 cellOffset(int n);

    static constexpr int kSpoonfuls = 9;
    // The topped nachos the topping step saves in the writable folder (not a pack file).
    // asset-ignore: nachos_dec.png
    static constexpr const char* kPictureName = "nachos_dec.png";

    engine::Sprite* background = nullptr;
    engine::Sprite* panBack = nullptr;
    engine::Sprite* panFront = nullptr;
    MakeEatLayer* eatLayer = nullptr;
    DragNode* spoon = nullptr;
    bool leaving = false;
    int shareMode = -1;
    int spoonfulCount = 0;

protected:
    NachoEatScene() = default;

private:
    // Spoonful n: the bite out of the nachos and its picture on the spoon, then on to the mouth.
    void _takeSpoonful(int n);
    void _eatMouthful();
    // The part of the nachos under cell n, cut out through the bite shape; null when it cannot be made.
    engine::RefPtr<engine::Sprite> _spoonfulPicture(int n);
};
