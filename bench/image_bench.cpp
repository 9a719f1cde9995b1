/*
 * Times PNG encoding and decoding of generated pictures, and how quickly files that declare absurd
 * sizes or carry a huge text chunk are turned away. The decode benchmarks encode their own input
 * first, so no picture files are needed. The refusal benchmarks share one helper that silences the
 * log, times the failed decodes with its own clock and divides by the time of a normal decode.
 * That ratio can be compared between machines more easily than a bare time.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "tests/support/PictureFiles.h"

namespace {

// A picture with smooth gradients and hard edges, like a game screen.
engine::RefPtr<engine::Image> screenPicture(int w, int h) {
    // Widened before multiplying, so the byte count is computed in size_t and not in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Scaled by w rather than w - 1, so the ramp stops just short of full: for w = 1080
            // the last column gives 1079 * 255 / 1080 = 254.
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            // A checkerboard of 60-pixel squares supplies the hard edges: (0, 0) gets 40, (60, 0)
            // gets 200 and (60, 60) gets 40 again.
            p[2] = ((x / 60 + y / 60) % 2) ? 200 : 40;
            p[3] = 255;
        }
    return engine::Image::createFromRGBA(px.data(), w, h);
}

void BM_PngEncode1080x1920(benchmark::State& state) {
    auto image = screenPicture(1080, 1920);
    for (auto _ : state)
        benchmark::DoNotOptimize(image->encodePng());
}
BENCHMARK(BM_PngEncode1080x1920)->Unit(benchmark::kMillisecond);

void BM_PngDecode1080x1920(benchmark::State& state) {
    auto bytes = screenPicture(1080, 1920)->encodePng();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Image::createFromMemory(bytes.data(), bytes.size()));
}
BENCHMARK(BM_PngDecode1080x1920)->Unit(benchmark::kMillisecond);

// Seconds to decode a normal 640 × 960 PNG, measured once per run: the yardstick of the refusals.
double normalDecodeSeconds() {
    // A function-local static runs the lambda on the first call and keeps its result, so later
    // refusals reuse the same yardstick.
    static const double seconds = [] {
        auto bytes = screenPicture(640, 960)->encodePng();
        const int rounds = 20;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i)
            benchmark::DoNotOptimize(engine::Image::createFromMemory(bytes.data(), bytes.size()));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    }();
    return seconds;
}

void BM_PngDecode640x960(benchmark::State& state) {
    auto bytes = screenPicture(640, 960)->encodePng();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Image::createFromMemory(bytes.data(), bytes.size()));
}
BENCHMARK(BM_PngDecode640x960)->Unit(benchmark::kMillisecond);

// A hostile file is refused in about the time of reading its header. The counter
// "of_640x960_decode" is the refusal's time as a share of decoding the normal picture above.
void refuse(benchmark::State& state, const std::vector<uint8_t>& file) {
    // Each refusal still formats its line; it just goes nowhere.
    engine::LogSink previous = engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
    // Fetched before the clock starts; on the first call it decodes 20 pictures, which would
    // otherwise count as refusal time.
    const double yardstick = normalDecodeSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto image = engine::Image::createFromMemory(file.data(), file.size());
        if (image) state.SkipWithError("hostile file was decoded");
        benchmark::DoNotOptimize(image);
    }
    // Mean wall time of one refusal. The division has to follow the loop, when the iteration count
    // is final.
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    // The sink is shared by the whole program, so the earlier one is put back for the benchmarks
    // that follow.
    engine::setLogSink(previous);
    // A value of 0.01 means a refusal takes a hundredth of a normal decode.
    state.counters["of_640x960_decode"] = each / yardstick;
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_RefuseProgressiveJpeg65500x65500(benchmark::State& state) {
    refuse(state, testing_support::jpegDeclaring(65500, 65500, true));
}
BENCHMARK(BM_RefuseProgressiveJpeg65500x65500)->Unit(benchmark::kMicrosecond);

void BM_RefusePng16384x16384(benchmark::State& state) { refuse(state, testing_support::pngDeclaring(16384, 16384)); }
BENCHMARK(BM_RefusePng16384x16384)->Unit(benchmark::kMicrosecond);

void BM_RefusePngWithHugeTextChunk(benchmark::State& state) { refuse(state, testing_support::pngWithHugeTextChunk()); }
BENCHMARK(BM_RefusePngWithHugeTextChunk)->Unit(benchmark::kMicrosecond);

} // namespace
