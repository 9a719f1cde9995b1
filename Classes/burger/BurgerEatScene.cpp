/*
 * Builds the scene in which the saved burger is eaten: background, plate, food and touch layer, in
 * that order. The plate comes before the food because its size goes into making the bitable
 * burger. DecorateManager is shared through getInstance and is told which layer can be eaten.
 */
#include "burger/BurgerEatScene.h"

#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "decoration/DecorateManager.h"
#include "decoration/EatLayer.h"
#include "decoration/MakeEatLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
using B = KDVisibleRect::BorderType;
} // namespace

RefPtr<Scene> BurgerEatScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerEatScene> BurgerEatScene::create() {
    RefPtr<BurgerEatScene> eat(new BurgerEatScene());
    if (!eat->init()) return nullptr;
    return eat;
}

BurgerEatScene::~BurgerEatScene() = default;

void BurgerEatScene::_initData() { setExPath("content/make/burger/5/"); }

// _initData comes before the pictures because localPath depends on the folder it sets. Without a
// touch layer init fails, and create then gives null.
bool BurgerEatScene::init() {
    if (!ShareBaseScene::init()) return false;
    _initData();
    eatBackground = addEatBackground(localRootPath("bg/bg_decoration1.jpg"));
    _showPlate();
    _showHotdog(true);
    greetWith("vo_eat_burger.mp3");

    eatTouchLayer = addEatTouchLayer();
    if (!eatTouchLayer) return false;
    return true;
}

void BurgerEatScene::_reset() {
    DecorateManager::getInstance()->reset();
    _showHotdog(false);
}

void BurgerEatScene::_showPlate() {
    RefPtr<Sprite> plate = Sprite::create(localPath("plate.png"));
    if (!plate) return;
    addChildToContentLayer(plate);
    // Starts one visible width left of design x 320, so the 1 s move ends at the centre.
    KDVisibleRect::setPositionAdapted(plate, 320 - visibleSize.width, 320, B::Center, B::Center);
    plate->runAction(MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
    eatPlate = plate.get();
}

// The old container goes into prepareFoodContainer and its result replaces it, so this works for
// the first showing and for a reset. Without food the manager gets no new eatable layer.
void BurgerEatScene::_showHotdog(bool slide) {
    foodContainer = prepareFoodContainer(foodContainer, slide);
    eatManager = DecorateManager::getInstance();

    RefPtr<MakeEatLayer> food = createSavedFood("burger", kPictureName, eatPlate ? eatPlate->getContentSize() : Size());
    if (!food) return;
    foodContainer->addChild(food);
    eatManager->setEatableLayer(food.get());
}
