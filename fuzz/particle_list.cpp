// Particle lists: the emitter made from one list (its picture by file name or inline) and run for
// some frames. Pictures are turned into textures, hence the headless GL view.
#include <cstddef>
#include <cstdint>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    engine::FileUtils::getInstance()->setAssetRoot(fuzz_support::scratchFolder());
    fuzz_support::installHeadlessView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("particle.plist", data, size);
    engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(path);
    fuzz_support::check(system != nullptr, "a particle list always gives an emitter");
    for (int frame = 0; frame < 8; ++frame)
        system->update(1.f / 60.f);
    return 0;
}
