#pragma once

#include <string>

#include "core/DragNode.h"
#include "core/ExtensionScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

// A 640 × 960 view over the asset pack with the game's visible size, the play state and recipe
// card reset, and the fries scenes run one at a time.
class FriesFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scene alone on the stack, on stage after one frame; its layer.
    template <class T> T* runAlone() {
        engine::Director::getInstance()->replaceScene(T::scene());
        frames(1);
        return running<T>();
    }
    template <class T> static T* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto found = findAll<T>(scene);
        return found.empty() ? nullptr : found.front();
    }
    static engine::Button* barButton(ExtensionScene* scene, int tag);
    // The first prop of that name under the scene.
    static DragNode* prop(ExtensionScene* scene, const std::string& name);
    // Whether a sprite shows that pack picture.
    static bool shows(engine::Sprite* sprite, const std::string& picture);
    // A finger at a child's pace: one move of at most `step` units a frame.
    void slowDrag(engine::Vec2 from, engine::Vec2 to, float step = 12, bool lift = true);
    // Drags a prop from its middle by `by`.
    void dragProp(DragNode* prop, engine::Vec2 by, float step = 12);
    // Frames until the condition holds (at most `limit`); whether it did.
    bool waitFor(const std::function<bool()>& condition, int limit = 3600);
    void screenshot(const std::string& name);
    static size_t stackSize() { return engine::Director::getInstance()->getSceneStack().size(); }

    testing_support::ScreenshotFolder shots;
};
