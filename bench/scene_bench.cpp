#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/ChooseScene.h"
#include "core/GameApplication.h"
#include "core/HomeScene.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

// Each scene's frame cost at the phone's 1080 × 1920, as a count of "layers": its frame time over
// the frame time of one full-screen blended quad, both measured in the same run.
namespace {

using namespace engine;

constexpr float kFrameWidth = 1080, kFrameHeight = 1920;

bool openStage(testing_support::TempDir& dir) {
    if (!testing_support::installHeadlessView(kFrameWidth, kFrameHeight)) return false;
    testing_support::useAssetPack(dir.path());
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    return true;
}

void closeStage() {
    Director::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
}

double frameSeconds() {
    const auto start = std::chrono::steady_clock::now();
    Director::getInstance()->stepFrame();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One sprite covering the frame: half-transparent, or an opaque picture; drawn with `blend`.
RefPtr<Sprite> fullScreenQuad(bool opaque, const BlendFunc& blend) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = static_cast<uint8_t>(i % 251);
        px[i + 2] = 90;
        px[i + 3] = opaque ? 255 : 160;
    }
    RefPtr<Sprite> quad =
        Sprite::createWithTexture(Texture2D::createWithImage(Image::createFromRGBA(px.data(), 64, 64)));
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    quad->setScale(visible.width / 64.f * 1.01f, visible.height / 64.f * 1.01f);
    quad->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    quad->setBlendFunc(blend);
    return quad;
}

RefPtr<Scene> fullScreenScene(bool opaque, const BlendFunc& blend) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(fullScreenQuad(opaque, blend));
    return scene;
}

// Frames of the scene alternate with frames that draw, instead of it, one full-screen blended
// quad (the scene hidden, still updated), so the reference is measured at the same moment and
// load: "layers" is the scene's frame time over the quad's.
template <typename MakeScene> void sceneFrame(benchmark::State& state, MakeScene make, double warmUpSeconds) {
    testing_support::TempDir dir;
    if (!openStage(dir)) return state.SkipWithError("no GL ES 3 view");
    Director* director = Director::getInstance();
    director->runWithScene(make());
    director->stepFrames(std::max(1, static_cast<int>(warmUpSeconds * 60.0)));
    Scene* scene = director->getRunningScene();
    std::vector<RefPtr<Node>> shown;
    for (Node* child : scene->getChildren())
        if (child->isVisible()) shown.emplace_back(child);
    RefPtr<Sprite> reference = fullScreenQuad(false, BlendFunc::ALPHA_PREMULTIPLIED);
    reference->setVisible(false);
    scene->addChild(reference, 100000);
    auto quadFrame = [&] {
        for (const RefPtr<Node>& n : shown)
            n->setVisible(false);
        reference->setVisible(true);
        const double s = frameSeconds();
        reference->setVisible(false);
        for (const RefPtr<Node>& n : shown)
            n->setVisible(true);
        return s;
    };
    // The order swaps every pair, so that neither kind is always the one after a change.
    double plain = 0.0, quad = 0.0;
    bool quadFirst = false;
    for (auto _ : state) {
        if (quadFirst) quad += quadFrame();
        const double s = frameSeconds();
        state.SetIterationTime(s);
        plain += s;
        if (!quadFirst) quad += quadFrame();
        quadFirst = !quadFirst;
    }
    if (quad > 0.0) state.counters["layers"] = plain / quad;
    shown.clear();
    reference = nullptr;
    closeStage();
}

void BM_FullScreenBlendedQuad(benchmark::State& state) {
    sceneFrame(
        state, [] { return fullScreenScene(false, BlendFunc::ALPHA_PREMULTIPLIED); }, 0.1);
}
BENCHMARK(BM_FullScreenBlendedQuad)->UseManualTime()->Unit(benchmark::kMillisecond);

// An opaque background as every picture is drawn today, and as an overwrite (blend one, zero).
void BM_FullScreenOpaqueBlended(benchmark::State& state) {
    sceneFrame(
        state, [] { return fullScreenScene(true, BlendFunc::ALPHA_PREMULTIPLIED); }, 0.1);
}
BENCHMARK(BM_FullScreenOpaqueBlended)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullScreenOpaqueOverwrite(benchmark::State& state) {
    sceneFrame(
        state, [] { return fullScreenScene(true, BlendFunc::DISABLE); }, 0.1);
}
BENCHMARK(BM_FullScreenOpaqueOverwrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// The scenes after their entrance, the home scene's showers running.
void BM_HomeScene(benchmark::State& state) {
    sceneFrame(
        state, [] { return HomeScene::scene(); }, 5.0);
}
BENCHMARK(BM_HomeScene)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChooseScene(benchmark::State& state) {
    sceneFrame(
        state, [] { return ChooseScene::scene(); }, 3.0);
}
BENCHMARK(BM_ChooseScene)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
