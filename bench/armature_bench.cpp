#include <benchmark/benchmark.h>

#include "engine/files/FileUtils.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/layout/ArmatureWriter.h"
#include "engine/scene/Director.h"
#include "tests/support/GeneratedArmature.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::Armature;
using engine::ArmatureDataManager;
using engine::RefPtr;

// Reading an armature of N bones (a track on every 7th), making it and posing it for its
// movement. Every bone and track is found by name, so the cost grows with N, not N².
void BM_ArmatureLoadAndPose(benchmark::State& state) {
    const int bones = static_cast<int>(state.range(0));
    testing_support::installHeadlessView(640, 960);
    testing_support::TempDir dir;
    engine::FileUtils::getInstance()->setAssetRoot(dir.path());
    testing_support::writeFile(dir.file("tree.ExportJson"),
                               engine::ArmatureWriter::toJson(testing_support::treeArmature(bones, 7)));
    auto* store = ArmatureDataManager::getInstance();
    for (auto _ : state) {
        store->addArmatureFileInfo("", "", "tree.ExportJson");
        RefPtr<Armature> tree = Armature::create("tree");
        tree->getAnimation()->play("wave", 0, 0);
        tree->getAnimation()->gotoAndPause(5);
        benchmark::DoNotOptimize(tree->getBone("b" + std::to_string(bones - 1)));
        store->removeArmatureFileInfo("tree.ExportJson");
    }
    state.SetComplexityN(bones);
    ArmatureDataManager::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_ArmatureLoadAndPose)->RangeMultiplier(4)->Range(625, 40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
