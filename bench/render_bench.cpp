/*
 * Measures drawing and read-back on a GL ES 3 view without a window. One group times frames full
 * of sprites, once with a shared texture and once with two alternating ones, to show what batching
 * saves. The other reads a painted target back, counts its transparent share, and sets both
 * against a plain memory copy of the same size. Benchmarks that need a view report an error and
 * stop when none can be installed.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"

namespace {

using namespace engine;

RefPtr<Texture2D> picture(uint8_t shade) {
    std::vector<uint8_t> px(32 * 32 * 4, shade);
    // Alpha is the fourth byte of a pixel; setting it to 255 makes the grey picture opaque.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    return Texture2D::createWithImage(Image::createFromRGBA(px.data(), 32, 32));
}

// A full 1080 × 1920 frame of `range(0)` sprites through the director. Batched: one texture for
// all. Unbatched: two textures alternating, so every sprite is its own draw call. The counter
// "sprites_at_60fps" is how many sprites one 1/60 s frame holds at this rate.
void spritesPerFrame(benchmark::State& state, bool batched) {
    if (!testing_support::installHeadlessView(1080, 1920)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    Director* director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Texture2D> a = picture(200), b = picture(100);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(batched || i % 2 == 0 ? a : b);
        // Scatters the sprites without random numbers: i = 100 lands at (460, 1420). The pair of
        // remainders first repeats after 17,280 sprites, so 2,000 of them share no position.
        s->setPosition(static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920));
        s->setRotation(static_cast<float>(i % 360));
        scene->addChild(s);
    }
    director->runWithScene(scene);
    // One frame outside the loop takes the first-use costs.
    director->stepFrame();
    for (auto _ : state) {
        director->stepFrame();
        // GL may queue work and return early; waiting here puts the drawing itself into the
        // measured time.
        glFinish();
    }
    // The cast gives null when the scene renderer is of another type, and the counter then reads
    // 0.
    auto* renderer = dynamic_cast<Renderer*>(director->getSceneRenderer());
    state.counters["draw_calls"] = renderer ? static_cast<double>(renderer->getDrawCallCount()) : 0.0;
    state.SetItemsProcessed(state.iterations() * count);
    // This flag multiplies the value by the iterations and divides by the elapsed time. With 2,000
    // sprites at 8 ms a frame: 2000 / 60 / 0.008, about 4,167 sprites.
    state.counters["sprites_at_60fps"] =
        benchmark::Counter(static_cast<double>(count) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SpritesFrame1080x1920Batched(benchmark::State& state) { spritesPerFrame(state, true); }
void BM_SpritesFrame1080x1920OneDrawEach(benchmark::State& state) { spritesPerFrame(state, false); }
// Real time is used because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_SpritesFrame1080x1920Batched)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesFrame1080x1920OneDrawEach)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read-back of a 640 × 1138 target (what a bite measurement reads), against a plain copy of the
// same number of bytes, and the transparent-share count on top of it.
RefPtr<RenderTexture> paintedTarget() {
    // Null stands for a missing view or a failed target; callers must test it before use.
    if (!testing_support::installHeadlessView(640, 1138)) return nullptr;
    RefPtr<RenderTexture> t = RenderTexture::create(640, 1138);
    if (t) t->clear(0.5f, 0.2f, 0.1f, 1.f);
    return t;
}

void BM_TargetReadBack640x1138(benchmark::State& state) {
    RefPtr<RenderTexture> t = paintedTarget();
    if (!t) return state.SkipWithError("no GL ES 3 view");
    for (auto _ : state)
        benchmark::DoNotOptimize(t->readPixels());
    // One read is 640 * 1138 * 4 = 2,913,280 bytes, the same amount the memcpy benchmark copies.
    state.SetBytesProcessed(state.iterations() * 640 * 1138 * 4);
}
BENCHMARK(BM_TargetReadBack640x1138)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TargetPercentageTransparent640x1138(benchmark::State& state) {
    RefPtr<RenderTexture> t = paintedTarget();
    if (!t) return state.SkipWithError("no GL ES 3 view");
    for (auto _ : state)
        benchmark::DoNotOptimize(t->getPercentageTransparent());
    state.SetBytesProcessed(state.iterations() * 640 * 1138 * 4);
}
BENCHMARK(BM_TargetPercentageTransparent640x1138)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpySameBytes640x1138(benchmark::State& state) {
    std::vector<uint8_t> from(640 * 1138 * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_MemcpySameBytes640x1138)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
