/*
 * Changes scenes through the engine's Director. Replacing and pushing follow the same path: refuse
 * a null scene, wrap it in a transition where one applies, then look at the scene stack. An empty
 * stack has nothing to replace or push onto, so the Director is started with the scene instead.
 * Popping goes straight to the Director, with no transition built here.
 */
#include "framework/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionMoveIn.h"
#include "engine/scene/TransitionPageTurn.h"
#include "engine/scene/TransitionSplit.h"
#include "engine/scene/TransitionTurnOffTiles.h"

using engine::Color3B;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionScene;

namespace {

constexpr const char* kTag = "SceneManager";

bool hasRunningScene() { return !engine::Director::getInstance()->getSceneStack().empty(); }

} // namespace

// Takes a raw pointer, so the caller must hold the scene while the wrapper is built, as
// replaceWith and pushWith do with their RefPtr.
RefPtr<TransitionScene> SceneManager::createTransitionScene(Scene* scene, int kind) {
    const float d = kTransitionDuration;
    switch (kind) {
    case 0:
        return engine::TransitionFade::create(d, scene, Color3B::WHITE);
    case 1:
        return engine::TransitionPageTurn::create(d, scene, false);
    case 2:
        return engine::TransitionPageTurn::create(d, scene, true);
    case 3:
        return engine::TransitionSplit::create(d, scene, engine::TransitionSplit::Rows);
    case 4:
        return engine::TransitionSplit::create(d, scene, engine::TransitionSplit::Columns);
    case 5:
        return engine::TransitionTurnOffTiles::create(d, scene);
    case 6:
        return engine::TransitionMoveIn::create(d, scene, engine::TransitionMoveIn::Right);
    case 7:
        return engine::TransitionMoveIn::create(d, scene, engine::TransitionMoveIn::Top);
    case 8:
        return engine::TransitionMoveIn::create(d, scene, engine::TransitionMoveIn::Bottom);
    default:
        // An unlisted kind, such as -1 or 9, still gets a transition, so the switch has a result
        // for every number.
        return engine::TransitionFade::create(d, scene, Color3B::BLACK);
    }
}

void SceneManager::replaceWith(RefPtr<Scene> scene, bool transition) {
    // A scene whose create failed leaves the current one in place.
    if (!scene) {
        ELOGE(kTag, "replaceTheScene: the scene could not be made");
        return;
    }
    RefPtr<Scene> s = scene;
    // The kind is fixed at 0, a one-second fade through white. The very first scene is wrapped too
    // when the flag is set.
    if (transition) s = createTransitionScene(scene, 0);
    engine::Director* director = engine::Director::getInstance();
    if (hasRunningScene())
        director->replaceScene(s);
    else
        director->runWithScene(s);
}

void SceneManager::pushWith(RefPtr<Scene> scene, int kind) {
    if (!scene) {
        ELOGE(kTag, "pushTheScene: the scene could not be made");
        return;
    }
    // Unlike a replace, a push has no flag to skip the transition, and it honours the kind: 3
    // splits into rows, 42 fades through black.
    RefPtr<Scene> s = createTransitionScene(scene, kind);
    engine::Director* director = engine::Director::getInstance();
    if (hasRunningScene())
        director->pushScene(s);
    else
        director->runWithScene(s);
}

// The stack is not checked here; what happens when the last scene is popped is up to the Director.
void SceneManager::popScene() { engine::Director::getInstance()->popScene(); }

void SceneManager::popToRootScene() { engine::Director::getInstance()->popToRootScene(); }
