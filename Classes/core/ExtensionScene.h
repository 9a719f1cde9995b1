#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "framework/KeypadDelegate.h"

namespace engine {
class Button;
class Node;
class Ref;
class Scene;
} // namespace engine
class DragNode;
class GameUILayoutLayer;
class GuideLayer;

// The base of every scene after the loading scene: background, content and UI layers, the
// shared button bar, a resource folder, draggable props that report to four hooks, and the
// back key (close an open dialog, or ask before leaving the page).
class ExtensionScene : public engine::Layer, public KeypadDelegate {
public:
    static constexpr int kDialogTag = 9999;
    // Props may not go below this height.
    static constexpr float kDragFloor = 90;

    ~ExtensionScene() override;

    void onKeyBackClicked() override;
    virtual void onNotificationCallback(engine::Ref* object);
    virtual void onButtonCallback(engine::Button* button);
    virtual void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point);
    virtual void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point);
    virtual void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point);
    virtual void dragNodeClicked(DragNode* prop, const engine::Vec2& point);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addChildToBGLayer(engine::Node* node);
    void addChildToContentLayer(engine::Node* node);
    void addChildToUILayer(engine::Node* node);

    // Taken as it is: no slash is added.
    void setExPath(const std::string& folder) { exPath = folder; }
    std::string localPath(const std::string& name) const { return exPath + name; }
    // The folder's parent + name: "content/make/fries/1/" and "bg/bg.jpg" give content/make/fries/bg/bg.jpg.
    std::string localRootPath(const std::string& name) const;

    // A prop bound to the drag hooks, not yet added to a layer; null when its picture cannot be loaded.
    engine::RefPtr<DragNode> _createDrageNode(const std::string& picture, bool touchEnabled = true);

    engine::Layer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Layer* contentLayer = nullptr;
    GameUILayoutLayer* uiLayout = nullptr;
    GuideLayer* guideLayer = nullptr;
    std::string exPath;
    // 15–19 on the recipe pages of burger, hot dog, pizza, fries and nachos; 0 elsewhere.
    int sceneNumber = 0;

    // The engine scene this layer is shown in (the running scene once it is on screen).
    engine::Scene* hostScene() const;

protected:
    ExtensionScene() = default;
};
