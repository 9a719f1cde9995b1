/*
 * Supplies the hot dog's data to the shared ingredient page: picture folder, layout, background,
 * voice and the ordered list of names. The base class runs the page and asks for names by index,
 * so the list's order is the order of appearance.
 */
#include "hotdog/HotdogDisplayIngredientScene.h"

#include "engine/scene/Scene.h"

using namespace engine;

// asset: content/make/hotdog/0/onions.png
// asset: content/make/hotdog/0/chili.png
// asset: content/make/hotdog/0/paprika.png
// asset: content/make/hotdog/0/sugar.png
// asset: content/make/hotdog/0/garlic.png
// asset: content/make/hotdog/0/mustard.png
// asset: content/make/hotdog/0/oil.png
const std::array<const char*, 7> HotdogDisplayIngredientScene::sHotdogIngredients = {
    "onions", "chili", "paprika", "sugar", "garlic", "mustard", "oil"};

RefPtr<Scene> HotdogDisplayIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogDisplayIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogDisplayIngredientScene> HotdogDisplayIngredientScene::create() {
    RefPtr<HotdogDisplayIngredientScene> page(new HotdogDisplayIngredientScene());
    if (!page->init()) return nullptr;
    return page;
}

// The last value is the array's size, 7, so the page's count follows the array's type and can't
// drift from the list.
HotdogDisplayIngredientScene::HotdogDisplayIngredientScene()
    : DisplayIngredientScene({"bg/bg_choose.jpg", "HotdogDisplayLayer.csb", "food0.0_tovanu_hotdog", kSceneNumber,
                              sHotdogIngredients.size()}) {}

HotdogDisplayIngredientScene::~HotdogDisplayIngredientScene() = default;

void HotdogDisplayIngredientScene::_initData() { setExPath("content/make/hotdog/0/"); }
