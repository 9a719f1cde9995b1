#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// A burger step on a 360 × 640 headless view (a 9:16 phone) over the asset pack ("res/" searched, as after
// the loading scene), entered without a transition; touches in design units, at once.
class BurgerFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // Runs T's scene in place of the running one; the step, on stage after one frame.
    template <typename T> T* enter() {
        engine::Director::getInstance()->replaceScene(T::scene());
        frames(1);
        return shown<T>();
    }
    // The T on screen once no transition runs, or null.
    template <typename T> static T* shown() {
        engine::Director* director = engine::Director::getInstance();
        if (director->isInTransition()) return nullptr;
        auto found = findAll<T>(director->getRunningScene());
        return found.empty() ? nullptr : found.front();
    }
    // Frames until a T is on screen, at most `limit` seconds; that T or null.
    template <typename T> T* waitFor(float limit) {
        for (int i = 0; i <= static_cast<int>(limit * 60.f); ++i) {
            if (T* t = shown<T>()) return t;
            frames(1);
        }
        return nullptr;
    }

    // A finger down at `from`, moved in steps of at most `step` units to `to`, lifted when asked.
    void stroke(engine::Vec2 from, engine::Vec2 to, float step = 8.f, bool lift = true);
    // The same from the node's origin (a prop's picture is centred on it), until the node stands at `to`.
    void dragNode(engine::Node* node, engine::Vec2 to, float step = 8.f, bool lift = true);
    // Back and forth inside a box around `centre`, `moves` moves of one touch.
    void rub(engine::Vec2 centre, int moves, bool lift = true);

    // Whether the sprite shows the picture (its texture's path ends with it).
    static bool shows(engine::Sprite* sprite, const std::string& picture);
    // Saved under TOVANU_SCREENSHOT_DIR when it is set.
    void screenshot(const std::string& name);
};
