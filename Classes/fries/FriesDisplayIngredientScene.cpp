/*
 * Supplies the fries' own data to the shared recipe page in DisplayIngredientScene: folder,
 * pictures, layout, ingredient names and the board behind them.
 */
#include "fries/FriesDisplayIngredientScene.h"

#include "Unit/StepHelp.h"
#include "core/GameApplication.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using namespace engine;

// asset: content/make/fries/0/citric_acid.png
// asset: content/make/fries/0/dextrose.png
// asset: content/make/fries/0/vegetable_oil.png
// asset: content/make/fries/0/acid_pyrophosphate.png
// asset: content/make/fries/0/beefflavor.png
// asset: content/make/fries/0/potatos.png
// asset: content/make/fries/0/salt.png
const std::array<const char*, 7> FriesDisplayIngredientScene::sFriesIngredients = {
    "citric_acid", "dextrose", "vegetable_oil", "acid_pyrophosphate", "beefflavor", "potatos", "salt"};

// A failed create leaves the returned scene empty instead of null.
RefPtr<Scene> FriesDisplayIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<FriesDisplayIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<FriesDisplayIngredientScene> FriesDisplayIngredientScene::create() {
    RefPtr<FriesDisplayIngredientScene> page(new FriesDisplayIngredientScene());
    if (!page->init()) return nullptr;
    return page;
}

// The count comes from the array itself, so a change in its length reaches the base class without
// a second edit. _ingredientName indexes the same array unchecked, so its index must stay below
// this count.
FriesDisplayIngredientScene::FriesDisplayIngredientScene()
    : DisplayIngredientScene({"bg/bg.jpg", "FriesDisplayLayer.csb", "food0.0_tovanu_frenchfries", kSceneNumber,
                              sFriesIngredients.size()}) {}

FriesDisplayIngredientScene::~FriesDisplayIngredientScene() = default;

void FriesDisplayIngredientScene::_initData() { setExPath("content/make/fries/0/"); }

void FriesDisplayIngredientScene::_addBackgroundDetail() {
    // Half the visible size is the middle of the screen; a board that could not be added is
    // skipped.
    if (Sprite* board = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_choose.png")))
        board->setPosition(visibleSize.toVec2() * 0.5f);
}
