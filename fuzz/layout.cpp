// Layouts (".csb"): the node tree, the layout pass and the timeline built from one file, with the
// asset pack's pictures and fonts (the seeds name some) turned into textures in a headless view.
#include <cstddef>
#include <cstdint>

#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    engine::FileUtils::getInstance()->setAssetRoot(fuzz_support::assetPack());
    fuzz_support::installHeadlessView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("layout.csb", data, size);
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::createNode(path);
    if (!root) return 0;
    engine::LayoutLoader::doLayout(root.get(), engine::Size(640.f, 960.f));
    engine::RefPtr<engine::LayoutTimelineAction> timeline = engine::LayoutLoader::createTimeline(path);
    if (!timeline) return 0;
    timeline->startWithTarget(root.get());
    for (int frame = 0; frame < 8; ++frame)
        timeline->step(1.f / 60.f);
    timeline->step(1000.f);
    timeline->stop();
    return 0;
}
