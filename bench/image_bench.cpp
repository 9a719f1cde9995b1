#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/Image.h"

namespace {

// A phone-sized picture with smooth gradients and hard edges, like a game screen.
engine::RefPtr<engine::Image> phonePicture() {
    const int w = 1080, h = 1920;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = ((x / 60 + y / 60) % 2) ? 200 : 40;
            p[3] = 255;
        }
    return engine::Image::createFromRGBA(px.data(), w, h);
}

void BM_PngEncode1080x1920(benchmark::State& state) {
    auto image = phonePicture();
    for (auto _ : state) benchmark::DoNotOptimize(image->encodePng());
}
BENCHMARK(BM_PngEncode1080x1920)->Unit(benchmark::kMillisecond);

void BM_PngDecode1080x1920(benchmark::State& state) {
    auto bytes = phonePicture()->encodePng();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Image::createFromMemory(bytes.data(), bytes.size()));
}
BENCHMARK(BM_PngDecode1080x1920)->Unit(benchmark::kMillisecond);

} // namespace
