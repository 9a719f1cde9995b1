#pragma once

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

class MakeEatLayer;

// The one holder of the finished food for the whole run: eleven decoration layers and a drink,
// turned into pictures in an eat scene; the food's two bitable layers, bitten at every touch; and
// whether the food counts as eaten up. It holds a reference to itself, so neither reset nor the
// destruction of a parent frees it.
class DecorateManager : public engine::Node {
public:
    static DecorateManager* getInstance();
    ~DecorateManager() override;

    // Back to the initial state: no layers, no drink, no eat layers, out of its parent.
    void reset();
    // Adds the pictures of all layers to the container and makes the two bitable layers.
    void showFinishedFood(engine::Node* container);
    // The scene's own bitable layer becomes the first eat layer.
    void setEatableLayer(MakeEatLayer* layer);
    void doEat(const engine::Vec2& worldPoint);
    void stopDrink();
    bool finishedEat() const { return finished; }
    engine::RenderTexture* getDrinkRenderTexture() const { return drinkTexture.get(); }

    engine::RefPtr<engine::Node> getUneatableLayer();
    engine::RefPtr<engine::Node> getFoodFrontLayer();
    engine::RefPtr<engine::Node> getDrinkFrontLayer();
    engine::RefPtr<MakeEatLayer> getEatableLayer();
    engine::RefPtr<MakeEatLayer> getEatableFrontLayer();
    engine::RefPtr<engine::Node> getUneatableFrontLayer();
    void _updateFinishedPercent();

    MakeEatLayer* getEatLayer1() const { return eatLayer1; }
    MakeEatLayer* getEatLayer2() const { return eatLayer2; }
    // A bitable layer going away is no longer bitten (no-op before the tracker exists).
    static void forgetEatLayer(const MakeEatLayer* layer);
    // The same when the layer's scene has left the scene stack (a scene covered by a push stays).
    static void forgetEatLayerOfLeavingScene(MakeEatLayer* layer);

    static constexpr int kFinishedPercent = 96;
    static constexpr float kSnapshotScale = 1.4f;
    static constexpr const char* kBagName = "bag";
    // The drink's sipping timer runs under this key with the manager as its target, so that
    // stopDrink finds it whichever scene is running.
    static constexpr const char* kDrinkTimerKey = "DecorateManager.drink";

    // Decoration layers, children of the manager; each may be empty.
    engine::Layer* foodBackLayer = nullptr;
    engine::Layer* foodLayer = nullptr;
    engine::Layer* foodFrontLayer = nullptr;
    engine::Layer* drinkBackLayer = nullptr;
    engine::Layer* drinkLayer = nullptr;
    engine::Layer* drinkEatableLayer = nullptr;
    engine::Layer* drinkFrontLayer = nullptr;
    engine::Layer* uneatableFrontLayer = nullptr;
    engine::Layer* eatableFrontLayer = nullptr;
    engine::Layer* extraLayer1 = nullptr;
    engine::Layer* extraLayer2 = nullptr;

    // The drink: the cup picture's presence means the food has one.
    engine::RefPtr<engine::RenderTexture> drinkCupTexture;
    engine::RefPtr<engine::RenderTexture> drinkTexture;
    engine::RefPtr<engine::Sprite> drinkSprite;
    engine::RefPtr<engine::Sprite> drinkMaskSprite;
    engine::Size drinkSize;
    int drinkLevel = 100;
    bool finished = false;

private:
    DecorateManager() = default;

    engine::RefPtr<engine::Node> bagSnapshot(engine::Node* bag);

    // Plain references into an eat scene's tree, cleared when their layer goes.
    MakeEatLayer* eatLayer1 = nullptr;
    MakeEatLayer* eatLayer2 = nullptr;
};
