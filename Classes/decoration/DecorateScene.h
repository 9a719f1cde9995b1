#pragma once

#include <cstdint>
#include <string>

#include "core/DecorateConfigData.h"
#include "core/DecorateTypeConfigData.h"
#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine
class DecTypeScrollView;
class ItemScrollView;
class TouchLayer;

// The drink cup to decorate: a cup of fixed pictures on a table, the categories of the page
// "normal" in a bar and the chosen category's items in a strip. A tapped item lands on the cup as
// a sticker, a free-transform picture or, for toppings, inside the cup's drink; everything is
// held by DecorateManager, from which the share scene builds the cup to eat and drink.
class DecorateScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<DecorateScene> create();
    ~DecorateScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    void _initDefaultDecorate();
    void onTypeCallback(int index, DecorateTypeConfigData record, bool flag);
    void onDecorationCallback(int itemNumber, DecorateConfigData record);
    void onDecorateOK();
    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void _reset();
    void _displayFood();
    // The decorated cup into the writable folder; its file name, empty when it could not be saved.
    std::string _saveFood();

    // The cup picture's file name for a moment in milliseconds since the epoch.
    static std::string cupPictureName(int64_t milliseconds);

    static constexpr const char* kPageName = "normal";
    static constexpr int kSceneNumber = 21;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Layer* decorationLayer = nullptr;
    DecTypeScrollView* typeScrollView = nullptr;
    engine::RefPtr<ItemScrollView> itemScrollView;
    TouchLayer* touchLayer = nullptr;
    engine::RefPtr<engine::ClippingNode> toppingClip;
    engine::RefPtr<engine::Sprite> cupFrontSprite;
    int cupNumber = 0;
    std::string categoryName;
    std::string categoryTypeName;
    bool dropEnabled = false;
    int selectedItem = -1;
    engine::Size saveSize{340, 550};
    bool buttonsReady = true;

protected:
    DecorateScene() = default;

private:
    // The place of a cup piece: the design point (320, 480), centred and stood on the bottom edge.
    static engine::Vec2 cupPlace();
    static bool isTopping(const std::string& category);
    void placeTopping(const std::string& picture, engine::Node* burst);
    void placeItem(const std::string& picture, const DecorateConfigData& record, engine::Node* burst);
    void removeItemStrip();
    void showResetDialog(engine::Button* button);
    void restAndEnable(engine::Button* button, float seconds);

    // Carries the last second of the cup's show; the cup is saved when it arrives.
    engine::RefPtr<engine::Node> displayCarrier;
};
