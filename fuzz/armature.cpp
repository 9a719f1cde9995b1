// Armatures (".ExportJson"): registered with the data manager, each armature built and each of
// its movements played for some frames. No atlas is given, so the bones show no pictures.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/layout/ArmatureReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("armature.ExportJson", data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    const bool registered = manager->addArmatureFileInfo("", "", path);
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
