#include "burger/BurgerDisplayIngredientScene.h"

#include <string>

#include "Unit/StepHelp.h"
#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/Analytics.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "BurgerDisplay";
// The layout is looked up through the "res/" search path.
const char* const kLayout = "BurgerDisplayLayer.csb";
} // namespace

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

BurgerDisplayIngredientScene::~BurgerDisplayIngredientScene() = default;

void BurgerDisplayIngredientScene::_initData() { setExPath("content/make/burger/0/"); }

void BurgerDisplayIngredientScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_burger");
}

bool BurgerDisplayIngredientScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();

    if ((displayBackground = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make2.jpg"))))
        displayBackground->setPosition(visibleSize.toVec2() * 0.5f);

    if (RefPtr<MenuLayer> card = MenuLayer::create()) {
        card->showMenu(GameDataManager::getInstance()->currentFood, false);
        uiLayer->addChild(card.get(), 100);
    }

    runAction(Sequence::create(
        DelayTime::create(1.f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_recipe_page0.mp3"); }),
        DelayTime::create(4.f), CallFunc::create([this] {
            AudioHelp::getInstance()->playEffect("vo_recipe_page1.mp3");
            _dropIngredients();
        }),
        DelayTime::create(9.f), CallFunc::create([this] { StepHelp::playStepDone(this); }), DelayTime::create(0.5f),
        CallFunc::create([] { GameUIEvent::getInstance()->onButtonCallback(7); })));

    uiLayout->showMenuUILayout(true);
    sceneNumber = kSceneNumber;
    GameUIEvent::getInstance()->sceneNumber = kSceneNumber;
    uiLayout->showNormalLayout(true);
    return true;
}

void BurgerDisplayIngredientScene::_dropIngredients() {
    // Read for its children's places only, never shown.
    RefPtr<Node> layout = LayoutLoader::createNode(kLayout);
    if (!layout) ELOGE(kTag, "layout %s cannot be read: no ingredient drops", kLayout);
    const float h = visibleSize.height;
    for (size_t i = 0; i < sBurgerIngredients.size(); ++i) {
        const std::string name = sBurgerIngredients[i];
        Node* place = layout ? layout->getChildByName(name) : nullptr;
        if (!place) {
            if (layout) ELOGW(kTag, "layout has no place named %s", name.c_str());
            continue;
        }
        Sprite* picture = StepHelp::addSprite(contentLayer, localPath(name + ".png"));
        if (!picture) continue;
        const Vec2 rest = place->getPosition();
        KDVisibleRect::setPositionAdapted(picture, rest.x, rest.y + h, KDVisibleRect::Center, KDVisibleRect::Center);
        picture->runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * 0.6f + 0.5f),
                                            EaseSineOut::create(MoveBy::create(1.f, Vec2(0, -h)).get()),
                                            CallFunc::create([this] { _pulseMenuButton(); })));
    }
}

void BurgerDisplayIngredientScene::_pulseMenuButton() {
    if (Node* button = uiLayout->getButton(GameUILayoutLayer::kTagMenu))
        button->runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.2f, 1.0f)));
}
