/*
 * Measures one physics step for piles of 50, 200 and 1000 boxes. The scene is built and left to
 * settle outside the timed loop, which then calls the world's step directly, without a director
 * frame around it. The director is reset on both sides, so one pile size does not carry over into
 * the next.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsShape;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// A settled pile of `count` 20×20 dynamic boxes in an open static container, like fries in a
// basket; each iteration is one 1/60 s step of the world (sync, simulate, write-back).
void BM_PhysicsStepDynamicBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    RefPtr<engine::PhysicsScene> scene = engine::PhysicsScene::create();
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    // The loops below advance the world themselves, with a fixed 1/60 s step.
    world->setAutoStep(false);

    RefPtr<Node> container = Node::create();
    container->setPosition(320, 20);
    RefPtr<PhysicsBody> walls = PhysicsBody::create();
    walls->addShape(PhysicsShape::createBox(Size(680, 40), PhysicsMaterial(1.f, 0.f, 0.8f)));
    // Walls 40 wide, centred 340 either side of x = 320, put their inner faces at 0 and 640.
    walls->addShape(PhysicsShape::createBox(Size(40, 2000), PhysicsMaterial(1.f, 0.f, 0.8f), Vec2(-340, 1000)));
    walls->addShape(PhysicsShape::createBox(Size(40, 2000), PhysicsMaterial(1.f, 0.f, 0.8f), Vec2(340, 1000)));
    walls->setDynamic(false);
    container->addComponent(walls);
    scene->addChild(container);

    RefPtr<Node> pile = Node::create();
    scene->addChild(pile);
    for (int i = 0; i < count; ++i) {
        RefPtr<Node> box = Node::create();
        // Rows of 27 with small gaps, so no boxes overlap at the start: box 30 is column 3 of row
        // 1, at (86, 84).
        box->setPosition(20.f + 22.f * (i % 27), 60.f + 24.f * (i / 27));
        box->addComponent(PhysicsBody::createBox(Size(20, 20), PhysicsMaterial(1.f, 0.1f, 0.8f)));
        pile->addChild(box);
    }
    director->runWithScene(scene);
    director->stepFrame();
    // Two simulated seconds, untimed, for the boxes to fall and come to rest.
    for (int i = 0; i < 120; ++i)
        world->step(1.f / 60.f);

    for (auto _ : state)
        world->step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
    director->reset();
}
BENCHMARK(BM_PhysicsStepDynamicBoxes)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
