#pragma once

#include <functional>
#include <string>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The burger's first step: eight ingredients go into the mixing bowl two at a time. Plates,
// bowls and the egg pour once moved onto the bowl; spoons are dipped into their container first;
// the milk takes two spoonfuls. Each one ticks its row of the recipe card.
class BurgerAddIngredientScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerAddIngredientScene> create();

    ~BurgerAddIngredientScene() override;
    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    enum Ingredient { kBeef, kMilk, kOnions, kSauce, kSalt, kGarlic, kPepper, kEgg, kIngredientCount };
    // The burger's recipe-card row of each ingredient.
    static int recipeRow(int ingredient);

    engine::Sprite* background = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Node* bowlContent = nullptr;
    DragNode* beefPlate = nullptr;
    engine::Sprite* beefOnPlate = nullptr;
    engine::Sprite* milkSource = nullptr;
    DragNode* milkSpoon = nullptr;
    DragNode* onionBowl = nullptr;
    engine::Sprite* onionsInBowl = nullptr;
    engine::Sprite* sauceSource = nullptr;
    DragNode* sauceSpoon = nullptr;
    engine::Sprite* saltSource = nullptr;
    DragNode* saltSpoon = nullptr;
    DragNode* garlicBowl = nullptr;
    engine::Sprite* garlicInBowl = nullptr;
    engine::Sprite* pepperSource = nullptr;
    DragNode* pepperSpoon = nullptr;
    DragNode* egg = nullptr;
    int addedCount = 0;
    int milkPourCount = 0;

protected:
    BurgerAddIngredientScene() = default;

private:
    void _showBowl();
    void _showIngredient(int ingredient);
    void _hideShadow(DragNode* prop);
    void _getIngredient(DragNode* prop, int ingredient);
    void _pourIngredient(DragNode* prop, int ingredient);
    void _finishAdd(int ingredient);
    void _finish();

    // Pieces of the pour.
    engine::Sprite* _intoBowl(const std::string& picture, const engine::Vec2& at);
    void _growIn(engine::Sprite* sprite, float scale);
    void _drainLoad(DragNode* spoon, const char* loadName, const engine::Vec2& by, std::function<void()> drained);
    void _playStream(DragNode* spoon, const std::string& first, const std::string& prefix, int from, int to);
    void _complete(int ingredient);
    engine::Vec2 _inContentLayer(DragNode* prop) const;
    engine::Sprite* _addSource(const std::string& picture, const engine::Vec2& at);
    DragNode* _addProp(int ingredient, const std::string& picture, const char* name, const engine::Vec2& at,
                       bool touchableWhileEntering);
};
