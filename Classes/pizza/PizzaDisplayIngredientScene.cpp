/*
 * Fits the shared ingredient page to the pizza: the constructor passes the base its background,
 * layout and numbers, and the overrides supply the picture folder, the ingredient names and the
 * counter.
 */
#include "pizza/PizzaDisplayIngredientScene.h"

#include "Unit/StepHelp.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

// asset: content/make/pizza/0/water0.png
// asset: content/make/pizza/0/flour0.png
// asset: content/make/pizza/0/yeast.png
// asset: content/make/pizza/0/oil.png
// asset: content/make/pizza/0/measuring_cup0.png
// asset: content/make/pizza/0/salt.png
const std::array<const char*, 6> PizzaDisplayIngredientScene::sPizzaIngredients = {"water0", "flour0",         "yeast",
                                                                                   "oil",    "measuring_cup0", "salt"};

RefPtr<Scene> PizzaDisplayIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<PizzaDisplayIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

// Null when init fails; scene() then returns a scene without the page.
RefPtr<PizzaDisplayIngredientScene> PizzaDisplayIngredientScene::create() {
    RefPtr<PizzaDisplayIngredientScene> page(new PizzaDisplayIngredientScene());
    if (!page->init()) return nullptr;
    return page;
}

// The count is taken from the name array, so the two cannot drift apart. _ingredientName does not
// check its index, which must stay within 0 to 5.
PizzaDisplayIngredientScene::PizzaDisplayIngredientScene()
    : DisplayIngredientScene(
          {"bg/bg.jpg", "PizzaDisplayLayer.csb", "food0.0_tovanu_pizza", kSceneNumber, sPizzaIngredients.size()}) {}

PizzaDisplayIngredientScene::~PizzaDisplayIngredientScene() = default;

void PizzaDisplayIngredientScene::_initData() { setExPath("content/make/pizza/0/"); }

// The counter is optional: when its picture does not load, the page simply shows without it.
void PizzaDisplayIngredientScene::_addBackgroundDetail() {
    if (Sprite* counter = StepHelp::addSprite(bgLayer, localPath("bk1.png")))
        KDVisibleRect::setPositionAdapted(counter, 320, 320, KDVisibleRect::Center, KDVisibleRect::Center);
}
