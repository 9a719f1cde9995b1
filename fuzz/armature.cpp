// Armatures (".ExportJson"): registered with the data manager over the asset pack's loading atlases
// (as the loading scene registers its figure), each armature built and each of its movements
// played for some frames. The atlases' pictures are textures, hence the headless view.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/layout/ArmatureReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    engine::FileUtils::getInstance()->setAssetRoot(fuzz_support::assetPack());
    fuzz_support::installHeadlessView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("armature.ExportJson", data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    const bool registered = manager->addArmatureFileInfo("loading/loading0.png", "loading/loading0.plist", path);
    if (registered) manager->addArmatureFileInfo("loading/loading1.png", "loading/loading1.plist", path);
    std::string error;
    const std::optional<engine::ArmatureFileData> file =
        engine::ArmatureReader::parseWithError(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    fuzz_support::check(registered == file.has_value(), "the manager registers what the reader reads");
    if (file) {
        for (const engine::ArmatureData& armatureData : file->armatures) {
            engine::RefPtr<engine::Armature> armature = engine::Armature::create(armatureData.name);
            fuzz_support::check(armature != nullptr, "a registered armature can be built");
            for (size_t i = 0; i < armatureData.movements.size() && i < 4; ++i) {
                armature->getAnimation()->playWithIndex(static_cast<int>(i));
                for (int frame = 0; frame < 4; ++frame)
                    armature->update(1.f / 60.f);
                armature->update(100.f);
            }
        }
    }
    manager->removeArmatureFileInfo(path);
    engine::ArmatureDataManager::destroyInstance();
    return 0;
}
