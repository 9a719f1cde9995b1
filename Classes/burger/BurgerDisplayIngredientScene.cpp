/*
 * Sets up the burger's recipe page on top of DisplayIngredientScene. The constructor passes the
 * base its background, layout and number of ingredients, and the names are looked up by index in
 * the static list.
 */
#include "burger/BurgerDisplayIngredientScene.h"

#include "engine/scene/Scene.h"

using namespace engine;

// asset: content/make/burger/0/onions.png
// asset: content/make/burger/0/beef.png
// asset: content/make/burger/0/garlic.png
// asset: content/make/burger/0/pepper.png
// asset: content/make/burger/0/sauce.png
// asset: content/make/burger/0/slat.png
// asset: content/make/burger/0/plate.png
// asset: content/make/burger/0/egg.png
// asset: content/make/burger/0/bread.png
// asset: content/make/burger/0/milk.png
const std::array<const char*, 10> BurgerDisplayIngredientScene::sBurgerIngredients = {
    "onions", "beef", "garlic", "pepper", "sauce", "slat", "plate", "egg", "bread", "milk"};

// When create gives null, the scene still comes back, only without the page in it.
RefPtr<Scene> BurgerDisplayIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerDisplayIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerDisplayIngredientScene> BurgerDisplayIngredientScene::create() {
    RefPtr<BurgerDisplayIngredientScene> page(new BurgerDisplayIngredientScene());
    if (!page->init()) return nullptr;
    return page;
}

// The count is taken from the array, here 10, so it stays in step with the names that
// _ingredientName indexes without a bounds check.
BurgerDisplayIngredientScene::BurgerDisplayIngredientScene()
    : DisplayIngredientScene({"bg/bg_make2.jpg", "BurgerDisplayLayer.csb", "food0.0_tovanu_burger", kSceneNumber,
                              sBurgerIngredients.size()}) {}

BurgerDisplayIngredientScene::~BurgerDisplayIngredientScene() = default;

void BurgerDisplayIngredientScene::_initData() { setExPath("content/make/burger/0/"); }
