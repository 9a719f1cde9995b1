#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"
#include "v2.0/ScribbleNode.h"

namespace {

using namespace engine;

std::string solidPicture(const testing_support::TempDir& dir, const std::string& name, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    std::string path = dir.file(name);
    Image::createFromRGBA(px.data(), w, h)->saveToFile(path);
    return path;
}

// One stroke of 1,000 stamps: a 4-unit brush (spacing 1) over 1,000.5 units of a 1024 × 32
// canvas, each stamp drawn into the canvas at once with its own target offset.
void BM_BrushStroke1000Stamps(benchmark::State& state) {
    if (!testing_support::installHeadlessView(640, 960)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    testing_support::TempDir dir;
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<ScribbleNode> node = ScribbleNode::create({1024, 32});
    node->setPosition(512, 16);
    scene->addChild(node);
    node->useBrush(solidPicture(dir, "brush.png", 4, 4), 0, 1.f);
    node->useTarget(solidPicture(dir, "target.png", 1024, 32));
    Director::getInstance()->stepFrame();
    for (auto _ : state) {
        node->paint(Vec2{12, 16}, Vec2{1012.5f, 16});
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Director::getInstance()->reset();
}
BENCHMARK(BM_BrushStroke1000Stamps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The painted share of a 600 × 600 canvas, half of it covered: read back and count.
void BM_Coverage600x600(benchmark::State& state) {
    if (!testing_support::installHeadlessView(640, 960)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    RefPtr<MyRenderTexture> canvas = MyRenderTexture::create(600, 600);
    RefPtr<LayerColor> half = LayerColor::create({200, 100, 50, 255}, 300, 600);
    canvas->begin();
    canvas->visit(half);
    canvas->end();
    float share = 0.f;
    for (auto _ : state)
        benchmark::DoNotOptimize(share = canvas->getPercentageTransparent());
    if (share != 50.f) state.SkipWithError("the canvas is not half covered");
    state.SetItemsProcessed(state.iterations() * 600 * 600);
    Director::getInstance()->reset();
}
BENCHMARK(BM_Coverage600x600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
