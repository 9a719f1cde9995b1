/*
 * Times how long the event dispatcher takes to offer a touch to many listeners that all refuse it.
 * TouchScene builds the node tree and registers with the Director's shared dispatcher, then the
 * timed loop sends one press and one release per iteration. The argument sets how many props
 * listen, so the results show the cost of listeners while the node count stays the same.
 */
#include <benchmark/benchmark.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// A scene of 2,000 nodes (20 layers of 99 props), props listening with a hit test
// on its bounding box (as draggable props do): the first `listening` props listen.
struct TouchScene {
    engine::RefPtr<engine::Scene> scene;
    int claimed = 0;

    explicit TouchScene(int listening) {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        int made = 0;
        for (int l = 0; l < 20; ++l) {
            engine::RefPtr<engine::Layer> layer = engine::Layer::create();
            scene->addChild(layer, l);
            for (int i = 0; i < 99; ++i, ++made) {
                engine::RefPtr<engine::Node> prop = engine::Node::create();
                prop->setContentSize({20, 20});
                // Ten columns 30 units apart and a shift of one unit per layer put the furthest
                // positions at 270 across and 289 up, far from the benchmark's point at (1000,
                // 1000).
                prop->setPosition(static_cast<float>((i % 10) * 30), static_cast<float>((i / 10) * 30 + l));
                layer->addChild(prop, i % 7);
                // 20 layers of 99 give 1,980 props, so an argument of 2000 makes them all listen.
                if (made >= listening) continue;
                auto listener = engine::EventListenerTouchOneByOne::create();
                engine::Node* raw = prop.get();
                listener->onTouchBegan = [this, raw](engine::Touch* t, engine::Event*) {
                    // The bounding box is in the parent's space, so the point is taken there too.
                    engine::Vec2 p = raw->getParent()->convertToNodeSpace(t->getLocation());
                    if (!raw->getBoundingBox().containsPoint(p)) return false;
                    ++claimed;
                    return true;
                };
                listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
                dispatcher->addEventListenerWithSceneGraphPriority(listener, prop);
            }
        }
        // The Director does not run this scene, so it is entered by hand; scene-graph listeners
        // get touches only while their nodes are running.
        scene->onEnter();
    }
    ~TouchScene() {
        scene->onExit();
        engine::Director::getInstance()->reset();
    }
};

void BM_TouchDispatch2000Nodes(benchmark::State& state) {
    TouchScene s(static_cast<int>(state.range(0)));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A point no prop covers: every listener is asked, none claims.
    engine::Vec2 miss{1000, 1000};
    for (auto _ : state) {
        dispatcher->dispatchTouch(engine::TouchPhase::Began, 1, miss, s.scene);
        // The release closes touch 1 before the next iteration presses it again.
        dispatcher->dispatchTouch(engine::TouchPhase::Ended, 1, miss, s.scene);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    benchmark::DoNotOptimize(s.claimed);
}
BENCHMARK(BM_TouchDispatch2000Nodes)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
