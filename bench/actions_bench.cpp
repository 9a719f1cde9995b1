/*
 * Times one step of ActionManager and of Scheduler with a large crowd of actions or timers. Setup
 * happens before the timed loop, so an iteration is a single update by a sixtieth of a second of
 * simulated time. The item count is crowd size times iterations, which makes the reported rate the
 * actions or timers stepped per second.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// `count` nodes, each running what `make` builds, in a manager of their own.
struct Crowd {
    ActionManager manager;
    std::vector<RefPtr<Node>> nodes;

    Crowd(int count, const std::function<RefPtr<Action>()>& make) {
        for (int i = 0; i < count; ++i) {
            nodes.push_back(Node::create());
            manager.addAction(make(), nodes.back(), false);
        }
        manager.update(kFrame); // every action started
    }
    // Members go in reverse order, nodes before manager, so the actions are dropped here while
    // their nodes still exist.
    ~Crowd() { manager.removeAllActions(); }
};

void BM_StepMoves(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), [] {
        return RepeatForever::create(MoveBy::create(1.f, {10.f, 0.f}));
    });
    for (auto _ : state)
        crowd.manager.update(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepEasedSequences(benchmark::State& state) {
    // Declared before the crowd, whose actions count through a reference to it.
    int calls = 0;
    Crowd crowd(static_cast<int>(state.range(0)), [&calls] {
        // One round takes 0.5 + 0.4 (the longer part of the spawn) + 0.2 = 1.1 s, about 66 frames.
        // All nodes run in step, so their callbacks fall together in one iteration.
        return RepeatForever::create(
            Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, {10.f, 0.f})),
                             Spawn::create(ScaleTo::create(0.3f, 1.2f), RotateBy::create(0.4f, 30.f)),
                             CallFunc::create([&calls] { ++calls; }), DelayTime::create(0.2f)));
    });
    for (auto _ : state)
        crowd.manager.update(kFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepEasedSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepTimers(benchmark::State& state) {
    Scheduler scheduler;
    std::vector<int> targets(static_cast<size_t>(state.range(0)));
    int calls = 0;
    // Each element only lends its address as the timer's target, which tells apart timers sharing
    // one key. At 0.1 s a timer fires about every sixth update.
    for (int& target : targets)
        scheduler.schedule([&calls](float) { ++calls; }, &target, 0.1f, false, "tick");
    for (auto _ : state)
        scheduler.update(kFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
