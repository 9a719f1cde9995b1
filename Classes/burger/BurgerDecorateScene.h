#pragma once

#include <functional>
#include <string>

#include "core/DecorateConfigData.h"
#include "core/DecorateTypeConfigData.h"
#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

namespace engine {
class Button;
class Node;
class Scene;
class Sprite;
} // namespace engine
class DecTypeScrollView;
class DragNode;
class ItemScrollView;

// The burger's decorating step: the fried patty is dragged onto the bottom bun, then every item
// tapped in the strip is stacked on the burger as a sticker that can be nudged a little. Next
// drops the top bun, squashes the burger, saves it as "burger_dec.png" in the writable folder and
// pushes the eat scene; coming back lifts the bun again so decorating goes on.
class BurgerDecorateScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerDecorateScene> create();
    ~BurgerDecorateScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    // The patty's drop: on the bun when it lies over the plate or a little above it, else home.
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    void _showBurger();
    void _showBeaf();
    void _showDecorations();
    void _onTypeCallback(int index, const DecorateTypeConfigData& category, bool selected);
    void _onDecorationCallback(int itemNumber, const DecorateConfigData& record);
    // The top of the sticker stack in the burger's space; the patty's height without stickers.
    engine::Vec2 _getTopPos() const;
    // Writes the burger alone (buns, patty, stickers) as the eat scene's picture; false when it cannot.
    bool _savePizza();

    // The patty's height on the bun, and each sticker's rise above the one below.
    static constexpr float kPattyHeight = 20.f;
    static constexpr float kStickerStep = 20.f;
    // Stickers stay at least this far below the top of the screen.
    static constexpr float kTopMargin = 200.f;
    // The saved burger lies this much lower than on this screen, where the eat scene's plate is.
    static constexpr float kSaveDrop = 200.f;
    // The patty counts as placed up to this far above the plate.
    static constexpr float kDropReach = 100.f;

    engine::Sprite* background = nullptr;
    engine::Sprite* decorationFrame = nullptr;
    DecTypeScrollView* typeScrollView = nullptr;
    ItemScrollView* itemScrollView = nullptr;
    std::string selectedTypeName;
    engine::Sprite* plate = nullptr;
    engine::Node* burger = nullptr;
    engine::Sprite* bottomBun = nullptr;
    engine::Sprite* topBun = nullptr;
    engine::Node* decorationNode = nullptr;
    engine::Sprite* pattyPlate = nullptr;
    DragNode* patty = nullptr;

protected:
    BurgerDecorateScene() = default;

private:
    // Placed at x − visible width and slid in by one visible width in 1 s, then `arrived`.
    void enterFromLeft(engine::Node* node, float x, float y, float scale, std::function<void()> arrived = nullptr);
    void _placePatty(DragNode* prop);
    void _onNext(engine::Button* button);
    void _onReset();
};
