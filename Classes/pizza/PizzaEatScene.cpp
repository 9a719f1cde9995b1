/*
 * Sets up the eating step on top of ShareBaseScene and turns the saved slice into a layer that can
 * be bitten. init calls _showPlate before _showPizza, because the slice's render target is given
 * the plate's size. _reset runs _showPizza again for a whole slice, reusing the same plate and
 * food container. The drag callbacks are empty, as eating goes through the layer from
 * addEatTouchLayer.
 */
#include "pizza/PizzaEatScene.h"

#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/DecorateManager.h"
#include "decoration/EatLayer.h"
#include "decoration/MakeEatLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "PizzaEatScene";
using B = KDVisibleRect::BorderType;
} // namespace

RefPtr<Scene> PizzaEatScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<PizzaEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<PizzaEatScene> PizzaEatScene::create() {
    RefPtr<PizzaEatScene> eat(new PizzaEatScene());
    if (!eat->init()) return nullptr;
    return eat;
}

PizzaEatScene::~PizzaEatScene() = default;

void PizzaEatScene::onEnter() { ShareBaseScene::onEnter(); }

void PizzaEatScene::_initData() { setExPath("content/make/pizza/2/"); }

bool PizzaEatScene::init() {
    if (!ShareBaseScene::init()) return false;
    _initData();
    eatBackground = addEatBackground(localRootPath("bg/bg.jpg"));
    if (RefPtr<Sprite> table = Sprite::create(localRootPath("0/bk1.png"))) {
        KDVisibleRect::setPositionAdapted(table, 320, 300, B::Center, B::Center);
        addChildToBGLayer(table);
    }
    _showPlate();
    _showPizza(true);
    greetWith("vo_eat_pizza.mp3");

    eatTouchLayer = addEatTouchLayer();
    // Without the touch layer nothing could be eaten, so the whole scene fails and create()
    // returns null.
    if (!eatTouchLayer) return false;
    uiLayout->hideBack();
    return true;
}

void PizzaEatScene::dragNodeTouchBegin(DragNode*, const Vec2&) {}
void PizzaEatScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}
void PizzaEatScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}
void PizzaEatScene::dragNodeClicked(DragNode*, const Vec2&) {}

void PizzaEatScene::_reset() {
    // Comes first, because _showPizza registers the new slice with this same manager.
    DecorateManager::getInstance()->reset();
    _showPizza(false);
}

void PizzaEatScene::_showPlate() {
    RefPtr<Sprite> plate = Sprite::create(localPath("plate.png"));
    if (!plate) return;
    addChildToContentLayer(plate);
    // Starts one screen width to the left, and the move below brings it back to x 320 in a second.
    // If the picture is missing eatPlate stays null, and _showPizza passes an empty size instead.
    KDVisibleRect::setPositionAdapted(plate, 320 - visibleSize.width, 350, B::Center, B::Center);
    plate->runAction(MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
    eatPlate = plate.get();
}

void PizzaEatScene::_showPizza(bool slide) {
    // The old container goes in and the one to use comes out, so a second call does not depend on
    // how the first left it.
    foodContainer = prepareFoodContainer(foodContainer, slide);
    eatManager = DecorateManager::getInstance();

    RefPtr<Sprite> picture = savedPicture(kPictureName);
    if (!picture)
        ELOGW(kTag, "no pizza slice at %s: an empty one is eaten",
              (FileUtils::getInstance()->getWritablePath() + kPictureName).c_str());
    RefPtr<MyRenderTexture> target =
        bitableTarget(picture.get(), kPictureScale, eatPlate ? eatPlate->getContentSize() : Size());
    if (!target) return;

    RefPtr<MakeEatLayer> food = MakeEatLayer::create();
    if (!food) return;
    food->setRenderTexture(target.get());
    // Without its picture the default bite stays.
    if (RefPtr<Texture2D> shape = TextureCache::getInstance()->addImage(kBiteShape)) food->setShapeTexture(shape.get());
    const float width = static_cast<float>(target->getPixelsWide()),
                height = static_cast<float>(target->getPixelsHigh());
    // The position is that of the lower left corner, hence the half sizes: a 400 by 300 target
    // goes to (120, 190), which centres it on (320, 340).
    KDVisibleRect::setPositionAdapted(food, 320 - width / 2, 340 - height / 2, B::Center, B::Center);
    foodContainer->addChild(food);
    eatManager->setEatableLayer(food.get());
}
