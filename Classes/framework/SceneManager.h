#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

// The one way the game changes scenes: builds a scene from its class (T::scene()), wraps it in
// a one-second transition when asked, and replaces or pushes it on the engine's stack.
class SceneManager {
public:
    SceneManager() = delete;

    // The kind is not used: with the flag set every replace fades through white.
    template <class T> static void replaceTheScene(bool transition = true, int kind = -1) {
        (void)kind;
        replaceWith(T::scene(), transition);
    }

    template <class T> static void pushTheScene(int kind = 0) { pushWith(T::scene(), kind); }

    static void popScene();
    static void popToRootScene();

    // 0 fade through white, 1/2 page turn forwards/backwards, 3 split rows, 4 split columns,
    // 5 tiles turn off, 6/7/8 move in from right/top/bottom, any other value fade through black.
    static engine::RefPtr<engine::TransitionScene> createTransitionScene(engine::Scene* scene, int kind);

    static void replaceWith(engine::RefPtr<engine::Scene> scene, bool transition);
    static void pushWith(engine::RefPtr<engine::Scene> scene, int kind);

    static constexpr float kTransitionDuration = 1.0f;
};
