/*
 * Shows the picture saved by the bun step as food to be bitten, on a board that slides in with it.
 * Setup runs from board to hot dog to touch layer, since the hot dog is sized by the board. A
 * retry keeps the scene and rebuilds just the contents of foodLayer.
 */
#include "hotdog/HotdogEatScene.h"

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
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "hotdog/HotdogCutBreadScene.h"

using namespace engine;

namespace {
using B = KDVisibleRect::BorderType;
} // namespace

RefPtr<Scene> HotdogEatScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogEatScene> HotdogEatScene::create() {
    RefPtr<HotdogEatScene> eat(new HotdogEatScene());
    if (!eat->init()) return nullptr;
    return eat;
}

HotdogEatScene::~HotdogEatScene() = default;

// Without a touch layer nothing could be eaten, so its failure fails init, and scene then returns
// an empty scene.
bool HotdogEatScene::init() {
    if (!ShareBaseScene::init()) return false;
    _initData();
    background = addEatBackground(localRootPath("bg/bg_eat.jpg"));
    _showPlate();
    _showHotdog(true);
    greetWith("vo_eat_hotdog.mp3");

    eatTouchLayer = addEatTouchLayer();
    if (!eatTouchLayer) return false;
    uiLayout->hideBack();
    return true;
}

void HotdogEatScene::_initData() { setExPath("content/make/hotdog/5/"); }

// The tracker is reset first, because _showHotdog asks it at once for the finished food to show.
void HotdogEatScene::_reset() {
    DecorateManager::getInstance()->reset();
    _showHotdog(false);
}

void HotdogEatScene::_showPlate() {
    RefPtr<Sprite> picture = Sprite::create(localPath("board.png"));
    if (!picture) return;
    addChildToContentLayer(picture);
    KDVisibleRect::setPositionAdapted(picture, kBoardX - visibleSize.width, kBoardY, B::Center, B::Center);
    picture->runAction(MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
    board = picture.get();
}

// The food layer is made once and emptied on later calls, so a retry doesn't stack a second hot
// dog on the first. A missing board just means an empty size is passed on.
void HotdogEatScene::_showHotdog(bool animated) {
    if (!foodLayer) {
        RefPtr<Layer> layer = Layer::create();
        addChildToContentLayer(layer);
        foodLayer = layer.get();
    } else {
        foodLayer->removeAllChildren();
    }
    decorateManager = DecorateManager::getInstance();
    decorateManager->showFinishedFood(foodLayer);
    if (animated) {
        // Moves the whole layer by the same distance and time as the board, so the two arrive
        // together.
        foodLayer->setPosition(-visibleSize.width, 0);
        foodLayer->runAction(MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
    }

    RefPtr<MakeEatLayer> hotdog =
        createSavedFood("hot dog", HotdogCutBreadScene::kSavedName, board ? board->getContentSize() : Size());
    // With no saved picture the tracker's food still shows, but no eatable layer is set.
    if (!hotdog) return;
    const float w = static_cast<float>(hotdog->getRenderTexture()->getPixelsWide());
    const float h = static_cast<float>(hotdog->getRenderTexture()->getPixelsHigh());
    // The position is the picture's lower left corner, so half its size is taken off: 400 by 200
    // pixels gives (120, 310), centred on (320, 410).
    KDVisibleRect::setPositionAdapted(hotdog, kBoardX - w / 2, kBoardY - h / 2, B::Center, B::Center);
    foodLayer->addChild(hotdog);
    decorateManager->setEatableLayer(hotdog.get());
}
