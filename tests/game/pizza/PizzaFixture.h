#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"

class DragNode;
class PizzaAddIngredientScene;
class PizzaBakeScene;
class PizzaCutScene;
class PizzaMixScene;

// The pizza's steps on a frame smaller than the 640 x 960 design over the built asset pack,
// the configuration loaded, touches queued through the director (each steps its frame), and
// screenshots in the build's screenshot folder for a person to look at.
class PizzaFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // The frame, the design scaled down: the long steps run thousands of frames.
    engine::Size frame{320, 480};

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

    // The steps' gestures, as a child makes them; `each` (when given) runs after every move.
    using EachMove = std::function<void()>;
    // Mix: the cup dragged into the flour bag until it fills and the bowl comes.
    void scoop(PizzaMixScene* mix);
    // Mix: the tool in the slot, once it has come, dragged over the bowl and let go: it pours.
    void pour(PizzaMixScene* mix, DragNode*& slot);
    // Mix: the wooden spoon, once it has come, stirred until the dough is smooth.
    void stir(PizzaMixScene* mix, const EachMove& each = {});
    // Base: the rolling pin, once it has come, rolled over the dough until the base is flat.
    void rollOut(PizzaAddIngredientScene* base, const EachMove& each = {});
    // Base: a tool dipped on its plate, then swept over the base row by row until its layer is done.
    void paintLayer(PizzaAddIngredientScene* base, DragNode* tool, engine::Node* plate);
    // Base: the grater put down, then the cheese kept on it until the cheese is used up.
    void grate(PizzaAddIngredientScene* base, const EachMove& each = {});
    // Base: the first item of the strip chosen and tapped onto the pizza at these offsets.
    void placeToppings(PizzaAddIngredientScene* base, std::initializer_list<engine::Vec2> offsets);
    // Bake: the door opened, the pan dropped in, both dials set: baking starts.
    void bakeInOven(PizzaBakeScene* bake);
    // Bake: the glove, once it has come, picks the pan up and lifts it out above the line.
    void carryOut(PizzaBakeScene* bake);
    // Cut: the pizza dragged onto the serving board; the knife comes.
    void serve(PizzaCutScene* cut);
    // Cut: 30 small knife moves once the knife is free: one cut runs to its end.
    void cutOnce(PizzaCutScene* cut);
};
