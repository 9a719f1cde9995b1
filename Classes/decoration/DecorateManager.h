#pragma once

#include "Depends/Extension/MyRenderTexture.h"
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

class MakeEatLayer;

// The decoration layers by number, as addDecoration takes them.
enum DecorationLayerKind {
    kFoodBackLayer = 0,
    kFoodLayer = 1,
    kFoodFrontLayer = 2,
    kDrinkBackLayer = 3,
    kDrinkLayer = 4,
    kDrinkEatableLayer = 5,
    kDrinkFrontLayer = 6,
    kUneatableFrontLayer = 7,
    kEatableFrontLayer = 8,
    kExtraLayer1 = 9,
    kExtraLayer2 = 10,
};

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

    // Joins the parent with the food layers (mode 0), the drink layers (1) or both (any other),
    // then the front and extra layers.
    void initWithParent(engine::Node* parent, int mode);
    // The glass's shape: drawn after the drink, it keeps the drink only where the mask is opaque.
    void setDrinkMaskSprite(engine::Sprite* sprite);
    // Places the node in the kind's layer, replacing a child of the same (non-empty) name; kind 4
    // makes it the drink instead. Other kinds only place and name it.
    void addDecoration(engine::Node* node, int kind, const std::string& name, const engine::Vec2& position, int zOrder);
    // One sip now and one every 0.3 s until stopDrink; nothing without a drink.
    void doDrink();
    void _updateDrink(float elapsed);
    // Redraws the drink cut to the level (percent; 0 or below shows none).
    void _showDrink(int level);
    // Drops the drink and empties the nine food and drink layers.
    void reDecorate();
    void saveEatLayer();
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

    static constexpr float kDrinkInterval = 0.3f;
    static constexpr int kDrinkStep = 2;

private:
    DecorateManager() = default;

    void _initFoodLayer();
    void _initDrinkLayer();
    engine::Layer* _initLayer(engine::Layer* layer);
    engine::Layer* layerOfKind(int kind) const;

    engine::RefPtr<engine::Node> bagSnapshot(engine::Node* bag);

    // Plain references into an eat scene's tree, cleared when their layer goes.
    MakeEatLayer* eatLayer1 = nullptr;
    MakeEatLayer* eatLayer2 = nullptr;
};
