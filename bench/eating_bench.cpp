#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/GameApplication.h"
#include "decoration/DecorateManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// The eat scenes' own picture size at the tracker's snapshot scale: 1.4 visible widths and heights.
int layerWidth() { return static_cast<int>(visibleSize.width * DecorateManager::kSnapshotScale); }
int layerHeight() { return static_cast<int>(visibleSize.height * DecorateManager::kSnapshotScale); }

bool openStage(testing_support::TempDir& dir, RefPtr<Scene>& scene) {
    if (!testing_support::installHeadlessView(640, 960)) return false;
    testing_support::useAssetPack(dir.path());
    visibleSize = Director::getInstance()->getVisibleSize();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    return true;
}

void closeStage() {
    DecorateManager::getInstance()->reset();
    Director::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
}

// An opaque food layer with its grey inner picture, as the tracker's eatable snapshot makes them.
RefPtr<MakeEatLayer> foodLayer(Scene* scene) {
    const int w = layerWidth(), h = layerHeight();
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    for (bool inner : {false, true}) {
        RefPtr<MyRenderTexture> target =
            MyRenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
        RefPtr<LayerColor> fill = LayerColor::create(inner ? Color4B(180, 180, 180, 255) : Color4B(230, 150, 40, 255),
                                                     static_cast<float>(w), static_cast<float>(h));
        target->begin();
        target->visit(fill);
        target->end();
        if (inner)
            layer->setRenderTextureInner(target);
        else
            layer->setRenderTexture(target);
    }
    scene->addChild(layer);
    return layer;
}

Vec2 bitePoint(int64_t n) {
    return Vec2(static_cast<float>(60 + (n * 97) % (layerWidth() - 120)),
                static_cast<float>(60 + (n * 53) % (layerHeight() - 120)));
}

// One bite that is not measured (bites 1 to 4 of every five): the erase drawn into both pictures at once.
void BM_OneBite(benchmark::State& state) {
    testing_support::TempDir dir;
    RefPtr<Scene> scene;
    if (!openStage(dir, scene)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    RefPtr<MakeEatLayer> layer = foodLayer(scene);
    int64_t n = 0;
    for (auto _ : state) {
        if (layer->getEatCount() % MakeEatLayer::kMeasureEvery == MakeEatLayer::kMeasureEvery - 1) {
            // The next bite would be measured: it is taken outside the timing.
            state.PauseTiming();
            layer->doEat(bitePoint(n++));
            glFinish();
            state.ResumeTiming();
        }
        layer->doEat(bitePoint(n++));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    layer = nullptr;
    closeStage();
}
BENCHMARK(BM_OneBite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fifth bite: the bite and the read-back of the whole 1.4 W × 1.4 H picture to measure it.
void BM_FifthBiteWithMeasurement(benchmark::State& state) {
    testing_support::TempDir dir;
    RefPtr<Scene> scene;
    if (!openStage(dir, scene)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    RefPtr<MakeEatLayer> layer = foodLayer(scene);
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (layer->getEatCount() % MakeEatLayer::kMeasureEvery != MakeEatLayer::kMeasureEvery - 1)
            layer->doEat(bitePoint(n++));
        glFinish();
        state.ResumeTiming();
        layer->doEat(bitePoint(n++));
        benchmark::DoNotOptimize(layer->getPercent());
    }
    state.SetBytesProcessed(state.iterations() * layerWidth() * layerHeight() * 4);
    layer = nullptr;
    closeStage();
}
BENCHMARK(BM_FifthBiteWithMeasurement)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the measurement: copying the same pixels once in memory.
void BM_MemcpyOfTheSamePixels(benchmark::State& state) {
    testing_support::TempDir dir;
    RefPtr<Scene> scene;
    if (!openStage(dir, scene)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    const size_t bytes = static_cast<size_t>(layerWidth()) * layerHeight() * 4;
    std::vector<uint8_t> from(bytes, 200), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    closeStage();
}
BENCHMARK(BM_MemcpyOfTheSamePixels)->Unit(benchmark::kMillisecond)->UseRealTime();

// What an eat scene pays when it shows the finished food: the tracker's snapshots of its (empty)
// decoration layers, two bitable layers with their inner pictures among them.
void BM_SnapshotOfAFinishedFood(benchmark::State& state) {
    testing_support::TempDir dir;
    RefPtr<Scene> scene;
    if (!openStage(dir, scene)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    RefPtr<Layer> container = Layer::create();
    scene->addChild(container);
    DecorateManager* tracker = DecorateManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        container->removeAllChildren();
        tracker->reset();
        glFinish();
        state.ResumeTiming();
        tracker->showFinishedFood(container);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    container = nullptr;
    closeStage();
}
BENCHMARK(BM_SnapshotOfAFinishedFood)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
