#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"

class DragNode;

// A hot dog step on a 360 × 640 headless view (the design centred in a taller visible area):
// the real asset pack and polygon list, touches in world units through the scene's dispatcher,
// a seeded random source, and screenshots in the test's output folder.
class HotdogFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // Replaces the running scene with T's and returns T once it is on stage.
    template <typename T> T* start() {
        engine::Director::getInstance()->replaceScene(T::scene());
        frames(1);
        return findOnStage<T>();
    }
    // The T of the running scene (during a transition, of the scene coming in), or null.
    template <typename T> T* findOnStage() {
        auto found = findAll<T>(runningScene());
        return found.empty() ? nullptr : found.front();
    }
    static engine::Scene* runningScene();

    // A design point on screen (centred like the scenes place their props).
    static engine::Vec2 at(float x, float y);

    // One finger: down on a point, moved in even steps, lifted.
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point, int steps = 8);
    void lift();
    // Down on the prop's middle, moved so the prop's position ends near `to`, lifted when asked.
    void dragProp(DragNode* prop, engine::Vec2 to, int steps = 12, bool release = true);

    std::string screenshot(const std::string& name);
    // The screen's pixel at a world point, after drawing a frame.
    engine::Color4B screenPixel(engine::Vec2 point);

    engine::Vec2 finger;
    bool down = false;
};
