/*
 * Measures particle cost at two depths: the emitters' update alone, and a whole director frame.
 * Both benchmarks use one fixture that builds a scene with identical emitters, runs it until the
 * pools have filled, and resets the director when it goes out of scope.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"

namespace {

using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::RefPtr;

// Ten steady emitters of 200 particles each, like a busy cooking step (oil, steam, sparkles).
struct TenEmitters {
    RefPtr<engine::Scene> scene;
    std::vector<RefPtr<ParticleSystem>> emitters;

    TenEmitters() {
        testing_support::installHeadlessView(640, 960);
        // A fixed seed makes the random variances repeatable, so runs compare like with like.
        engine::Random::shared().seed(1);
        ParticleDefinition d;
        d.maxParticles = 200;
        d.life = 1.f;
        d.lifeVariance = 0.2f;
        d.angle = 90.f;
        d.angleVariance = 40.f;
        d.speed = 120.f;
        d.speedVariance = 30.f;
        d.gravity = {0.f, -200.f};
        d.startSize = 24.f;
        d.endSize = 8.f;
        d.startSpinVariance = 90.f;
        d.startColor = {1.f, 0.8f, 0.3f, 1.f};
        d.endColor = {1.f, 0.2f, 0.f, 0.f};
        d.sourcePositionVariance = {40.f, 10.f};
        scene = engine::Scene::create();
        for (int i = 0; i < 10; ++i) {
            RefPtr<ParticleSystem> e = ParticleSystem::createWithDefinition(d);
            // Positions climb diagonally from (32, 100) to (608, 820), inside the 640 × 960 view.
            e->setPosition(64.f * i + 32.f, 100.f + 80.f * i);
            scene->addChild(e);
            emitters.push_back(e);
        }
        engine::Director::getInstance()->runWithScene(scene);
        // At 60 frames a second this is 1.5 s, longer than the longest life of 1.2 s, so births
        // and deaths have settled before timing.
        engine::Director::getInstance()->stepFrames(90); // fill the pools
    }
    // This body runs before the members are destroyed, so scene and emitters are still referenced
    // during the reset.
    ~TenEmitters() { engine::Director::getInstance()->reset(); }
};

void BM_ParticleUpdateTenEmitters(benchmark::State& state) {
    TenEmitters setup;
    // Calls update directly, without the director, which leaves drawing out of the time.
    for (auto _ : state)
        for (auto& e : setup.emitters)
            e->update(1.f / 60.f);
    size_t alive = 0;
    for (auto& e : setup.emitters)
        alive += e->getParticleCount();
    state.counters["particles"] = static_cast<double>(alive);
}
BENCHMARK(BM_ParticleUpdateTenEmitters)->Unit(benchmark::kMicrosecond);

// A whole frame: the emitters' updates, then drawing them into the headless view.
void BM_ParticleFrameTenEmitters(benchmark::State& state) {
    TenEmitters setup;
    for (auto _ : state)
        engine::Director::getInstance()->stepFrame();
}
BENCHMARK(BM_ParticleFrameTenEmitters)->Unit(benchmark::kMicrosecond);

} // namespace
