#include "core/GameUIEvent.h"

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

namespace {

constexpr int kTagRate = 5;
constexpr int kTagBack = 6;
constexpr int kTagNext = 7;
constexpr int kTagHome = 14;
constexpr int kTagMoreGames = 18;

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
    audio->stopLoopEffect();
    audio->stopFryEffect();
    audio->playNextEffect();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    nextToDrinkCup();
}

void GameUIEvent::nextToDrinkCup() {
    // The drink cup: its decoration scene replaces the running one, and carries 21 itself.
    if (sceneNumber == kDrinkCupScene)
        SceneManager::replaceTheScene<DecorateScene>(true, -1);
    else if (sceneNumber == kDrinkCupShareScene)
        SceneManager::pushTheScene<ShareScene>(0);
}

void GameUIEvent::startOver() {
    // During a transition the dialog goes on the scene coming in.
    Dialog* dialog = showDialog(engine::Director::getInstance()->getRunningScene(), engine::Size(504, 360), nullptr,
                                "Do you want to start over with a new food?");
    if (!dialog) return;
    dialog->positiveCallback = [](void*) {
        SingleTon<AudioHelp>::getInstance()->resetEffect();
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}
