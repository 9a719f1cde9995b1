/*
 * Runs a timed recipe page that goes on by itself. init builds the background and the card and
 * queues one sequence: a first voice, a second voice together with the drop, playStepDone, then
 * the press of next. _dropIngredients reads the landing places from the page's layout and gives
 * each ingredient it can place a delayed fall of its own, and each landing makes the menu button
 * pulse. The timing follows from the constants and the page's ingredient count.
 */
#include "core/DisplayIngredientScene.h"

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
#include "framework/Analytics.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "DisplayIngredient";
// Seconds: the first voice from the start, the drop after it, the first fall after the drop,
// each fall after the one before, and the finish after the last fall's start.
constexpr float kFirstVoice = 1.f;
constexpr float kDropAfterVoice = 4.f;
constexpr float kFirstFall = 0.5f;
constexpr float kFallGap = 0.6f;
constexpr float kFallTime = 1.f;
constexpr float kFinishAfterFalls = 3.f;
constexpr float kNextAfterFinish = 0.5f;
} // namespace

DisplayIngredientScene::~DisplayIngredientScene() = default;

void DisplayIngredientScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent(page_.screenName);
}

bool DisplayIngredientScene::init() {
    if (!ExtensionScene::init()) return false;
    // Sets the picture folder that the paths below are built from, so it has to come before the
    // first addSprite.
    _initData();

    // A missing background leaves displayBackground null and the page goes on without it.
    if ((displayBackground = StepHelp::addSprite(bgLayer, localRootPath(page_.background))))
        displayBackground->setPosition(visibleSize.toVec2() * 0.5f);
    _addBackgroundDetail();

    if (RefPtr<MenuLayer> card = MenuLayer::create()) {
        card->showMenu(GameDataManager::getInstance()->currentFood, false);
        uiLayer->addChild(card.get(), 100);
    }

    // Actions of the page start when it comes on stage, so the show counts from then.
    const float drops = static_cast<float>(page_.count) * kFallGap + kFinishAfterFalls;
    // With five ingredients the first voice comes at 1 second, the drop at 5, the finish at 5 + 5
    // * 0.6 + 3 = 11 and next at 11.5.
    runAction(Sequence::create(DelayTime::create(kFirstVoice),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_recipe_page0.mp3"); }),
                               DelayTime::create(kDropAfterVoice), CallFunc::create([this] {
                                   AudioHelp::getInstance()->playEffect("vo_recipe_page1.mp3");
                                   _dropIngredients();
                               }),
                               DelayTime::create(drops), CallFunc::create([this] { StepHelp::playStepDone(this); }),
                               DelayTime::create(kNextAfterFinish), CallFunc::create([] {
                                   GameUIEvent::getInstance()->onButtonCallback(GameUILayoutLayer::kTagNext);
                               })));

    uiLayout->showMenuUILayout(true);
    sceneNumber = page_.sceneNumber;
    GameUIEvent::getInstance()->sceneNumber = page_.sceneNumber;
    uiLayout->showNormalLayout(true);
    return true;
}

Node* DisplayIngredientScene::_addIngredient(std::size_t i) {
    return StepHelp::addSprite(contentLayer, localPath(_ingredientName(i) + ".png"));
}

void DisplayIngredientScene::_dropIngredients() {
    // This tree is held to the end of the function because place points into it; it supplies
    // positions and is not added to the scene.
    RefPtr<Node> layout = LayoutLoader::createNode(page_.layout);
    if (!layout) ELOGE(kTag, "layout %s cannot be read: no ingredient drops", page_.layout);
    const float h = visibleSize.height;
    for (std::size_t i = 0; i < page_.count; ++i) {
        const std::string name = _ingredientName(i);
        Node* place = layout ? layout->getChildByName(name) : nullptr;
        if (!place) {
            if (layout) ELOGW(kTag, "layout %s has no place named %s", page_.layout, name.c_str());
            // A skipped ingredient still uses up its time slot, because the delay depends on i;
            // the later ones do not move up.
            continue;
        }
        Node* ingredient = _addIngredient(i);
        if (!ingredient) continue;
        // One visible height above its place, whatever the screen's height.
        const Vec2 rest = place->getPosition();
        KDVisibleRect::setPositionAdapted(ingredient, rest.x, rest.y + h, KDVisibleRect::Center, KDVisibleRect::Center);
        // Ingredient 2 waits 2 * 0.6 + 0.5 = 1.7 seconds and lands at 2.7. The move takes off the
        // same h that was added to the start height.
        ingredient->runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * kFallGap + kFirstFall),
                                               EaseSineOut::create(MoveBy::create(kFallTime, Vec2(0, -h)).get()),
                                               CallFunc::create([this] { _pulseMenuButton(); })));
    }
}

void DisplayIngredientScene::_pulseMenuButton() {
    // The pulse lasts 0.5 seconds, less than the 0.6 between landings, so one ends before the next
    // begins. Both scales are absolute, so repeated pulses do not build up.
    if (Node* button = uiLayout->getButton(GameUILayoutLayer::kTagMenu))
        button->runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.2f, 1.0f)));
}
