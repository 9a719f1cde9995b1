#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"

class DragNode;

// The pizza's steps on a 320 x 480 frame (the 640 x 960 design at half size) over the built asset pack,
// the configuration loaded, touches queued through the director (each steps its frame), and
// screenshots in the build's screenshot folder for a person to look at.
class PizzaFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // The step scene T put on stage in place of the running scene; null when it cannot be made.
    template <typename T> T* start() {
        engine::Director::getInstance()->replaceScene(T::scene());
        frames(1);
        return onStage<T>();
    }
    // The T that is the running scene's layer, once no transition runs; null otherwise.
    template <typename T> static T* onStage() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (const auto& child : running->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) return t;
        return nullptr;
    }
    // Steps frames until `ready` holds, at most `limit` seconds; whether it came.
    bool waitFor(const std::function<bool()>& ready, float limit);
    // Waits until T is the scene on stage.
    template <typename T> T* waitForScene(float limit) {
        T* found = nullptr;
        waitFor([&] { return (found = onStage<T>()) != nullptr; }, limit);
        return found;
    }

    // A prop's middle in world space (its picture is centred on its origin).
    static engine::Vec2 worldOf(engine::Node* node);
    // Waits until the prop takes touches and stands still.
    bool waitForTouch(DragNode* prop, float limit = 10.f);
    // Finger down on the prop's middle, moves in steps of at most `step` to `to`, lifted when asked.
    void dragProp(DragNode* prop, engine::Vec2 to, bool lift = true, float step = 20.f);

    // A finger held on a prop that steers its action point: each move brings the action point to
    // the asked world point (the prop follows the finger's delta).
    struct Steer {
        PizzaFixture* fixture;
        DragNode* prop;
        engine::Vec2 finger;
        void to(engine::Vec2 actionPoint);
        void lift();
    };
    Steer grab(DragNode* prop);

    std::string screenshot(const std::string& name);
};
