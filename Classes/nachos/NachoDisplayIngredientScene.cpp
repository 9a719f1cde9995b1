/*
 * Supplies the recipe page with its bowls and leaves the running of the page to the base class.
 * The constructor hands over the background, the layout and the number of bowls; the overrides
 * then answer by index with a bowl's name or its node. Both read the same table, so its order ties
 * names and pictures together.
 */
#include "nachos/NachoDisplayIngredientScene.h"

#include <string>

#include "Unit/ContainerNode.h"
#include "engine/scene/Scene.h"

using namespace engine;

// asset: content/make/nachos/0/bowl_b.png
// asset: content/make/nachos/0/bowl_c.png
// asset: content/make/nachos/0/bowl_n.png
// asset: content/make/nachos/0/bowl_o.png
// asset: content/make/nachos/0/bowl_p.png
// asset: content/make/nachos/0/bowl_t.png
// asset: content/make/nachos/0/cream0.png
// asset: content/make/nachos/0/salsa0.png
// asset: content/make/nachos/0/bowl_beans1.png
// asset: content/make/nachos/0/bowl_cheese1.png
// asset: content/make/nachos/0/bowl_nachos1.png
// asset: content/make/nachos/0/bowl_onion1.png
// asset: content/make/nachos/0/bowl_pepper1.png
// asset: content/make/nachos/0/bowl_tomato1.png
const std::array<NachoDisplayIngredientScene::Bowl, 8> NachoDisplayIngredientScene::sNachoDisplayIngredients = {{
    {"bowl_b", "bowl_beans1"},
    {"bowl_c", "bowl_cheese1"},
    {"bowl_n", "bowl_nachos1"},
    {"bowl_o", "bowl_onion1"},
    {"bowl_p", "bowl_pepper1"},
    {"bowl_t", "bowl_tomato1"},
    {"cream0", ""},
    {"salsa0", ""},
}};

RefPtr<Scene> NachoDisplayIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<NachoDisplayIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

// A failed init() gives null, and scene() then returns a scene without the page.
RefPtr<NachoDisplayIngredientScene> NachoDisplayIngredientScene::create() {
    RefPtr<NachoDisplayIngredientScene> page(new NachoDisplayIngredientScene());
    if (!page->init()) return nullptr;
    return page;
}

NachoDisplayIngredientScene::NachoDisplayIngredientScene()
    : DisplayIngredientScene({"bg/nachos_bg1.jpg", "NachoDisplayLayer.csb", "food0.0_tovanu_nachos", kSceneNumber,
                              sNachoDisplayIngredients.size()}) {}

NachoDisplayIngredientScene::~NachoDisplayIngredientScene() = default;

void NachoDisplayIngredientScene::_initData() { setExPath("content/make/nachos/0/"); }

// The index is not checked and must be below the table's size. A null result means the container
// or the bowl's picture could not be made.
Node* NachoDisplayIngredientScene::_addIngredient(std::size_t i) {
    const Bowl& bowl = sNachoDisplayIngredients[i];
    RefPtr<Node> holder = Node::create();
    RefPtr<ContainerNode> container = ContainerNode::create(holder.get());
    if (!container) return nullptr;
    container->addBody(localPath(std::string(bowl.body) + ".png"));
    // A filling without its bowl would float on its own: the bowl is left out instead.
    if (!holder->getChildByName("body")) return nullptr;
    // The test reads the first character, so food must point to a string even where there is no
    // filling.
    if (*bowl.food) container->addFood(localPath(std::string(bowl.food) + ".png"), "", Vec2::ZERO);
    // The local reference ends with this method; contentLayer is what keeps the returned holder
    // alive.
    contentLayer->addChild(holder.get(), 0);
    return holder.get();
}
