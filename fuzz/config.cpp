// The game's configuration ("config/config.plist") through ConfigManager: its decoration pages
// and categories, colours and prices. ConfigManager keeps the first value loaded for each key for
// the whole run and parses that colour list again on each load (the game loads twice), so only
// the first input of a process that holds a key reaches what reads it. scripts/fuzz runs this
// target in libFuzzer's fork mode, whose short-lived jobs each start with a fresh instance.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ConfigManager.h"
#include "engine/files/PropertyList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("config.plist", data, size);
    ConfigManager* config = ConfigManager::getInstance();
    config->loadFile(path);
    for (const auto& [page, categories] : config->_getDecorateTypeMap()) {
        (void)categories;
        for (const DecorateTypeConfigData& category : config->getDecorateType(page))
            config->getDecorateFile(category.decTypeName);
    }
    config->getDecorateFile("");
    const int prices = static_cast<int>(config->getPriceDataVector().size());
    for (int i = -1; i <= prices; ++i)
        config->getPrice(i);
    return 0;
}
