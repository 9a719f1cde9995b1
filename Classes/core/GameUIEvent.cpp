/*
 * Carries out the bar buttons that mean the same in every scene, and holds the map from scene
 * number to following scene. The caller must set sceneNumber before onButtonCallback, because the
 * object is shared and keeps the number of whichever scene wrote it last. Recipe pages push their
 * first step, so the back button can pop to the page again, while the drink cup scene is replaced.
 */
#include "core/GameUIEvent.h"

#include "burger/BurgerAddIngredientScene.h"
#include "core/AudioHelp.h"
#include "core/Dialog.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "core/ShowDialog.h"
#include "decoration/DecorateScene.h"
#include "decoration/ShareScene.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/QNRMoreGameManager.h"
#include "framework/SceneManager.h"
#include "fries/FriesCutPotatoScene.h"
#include "hotdog/HotdogSauteOnionScene.h"
#include "nachos/NachoAddIngredientScene.h"
#include "pizza/PizzaMixScene.h"

namespace {

// The tags must agree with those GameUILayoutLayer puts on its buttons, and the scene numbers with
// ExtensionScene::sceneNumber. The value 18 is both a tag and a scene number; they do not clash,
// since one switch reads tags and the other scene numbers.
constexpr int kTagRate = 5;
constexpr int kTagBack = 6;
constexpr int kTagNext = 7;
constexpr int kTagHome = 14;
constexpr int kTagMoreGames = 18;
constexpr int kSceneBurger = 15;
constexpr int kSceneHotdog = 16;
constexpr int kScenePizza = 17;
constexpr int kSceneFries = 18;
constexpr int kSceneNachos = 19;

} // namespace

void GameUIEvent::onButtonCallback(int tag) {
    switch (tag) {
    case kTagRate:
        // Asked even of a player who has rated; nobody listens to the answer here.
        RateUsManager::getInstance()->showRateUs(false);
        break;
    case kTagBack:
        SingleTon<AudioHelp>::getInstance()->playPreviousEffect();
        SceneManager::popScene();
        break;
    case kTagNext:
        next();
        break;
    case kTagHome:
        startOver();
        break;
    case kTagMoreGames:
        QNRMoreGameManager::getInstance()->show(static_cast<MoreGameAnimationType>(2), nullptr);
        break;
    default:
        break;
    }
}

void GameUIEvent::next() {
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    // Looping and frying sounds would otherwise play on into the next scene.
    audio->stopLoopEffect();
    audio->stopFryEffect();
    audio->playNextEffect();
    // Runs before the next scene is made, so pictures no longer in use are dropped before new ones
    // are loaded.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The recipe pages' numbers: each pushes its food's first step over the page.
    switch (sceneNumber) {
    case kSceneBurger:
        SceneManager::pushTheScene<BurgerAddIngredientScene>(0);
        break;
    case kSceneHotdog:
        SceneManager::pushTheScene<HotdogSauteOnionScene>(0);
        break;
    case kScenePizza:
        SceneManager::pushTheScene<PizzaMixScene>(0);
        break;
    case kSceneFries:
        SceneManager::pushTheScene<FriesCutPotatoScene>(0);
        break;
    case kSceneNachos:
        SceneManager::pushTheScene<NachoAddIngredientScene>(0);
        break;
    case kDrinkCupScene:
        // The drink cup's decoration scene replaces the running one and carries 21 itself.
        SceneManager::replaceTheScene<DecorateScene>(true, -1);
        break;
    case kDrinkCupShareScene:
        SceneManager::pushTheScene<ShareScene>(0);
        break;
    // With another number, such as 0, the sounds and textures have been dealt with but no scene is
    // opened.
    default:
        break;
    }
}

void GameUIEvent::startOver() {
    // During a transition the dialog goes on the scene coming in.
    Dialog* dialog = showDialog(engine::Director::getInstance()->getRunningScene(), engine::Size(504, 360), nullptr,
                                "Do you want to start over with a new food?");
    if (!dialog) return;
    dialog->positiveCallback = [](void*) {
        SingleTon<AudioHelp>::getInstance()->resetEffect();
        // Replacing alone would swap just the top scene and leave the pushed steps beneath the
        // home scene, so the stack is emptied down to its root first.
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}
