// The settings store ("UserDefault.xml" in the writable folder): read as it is found, each of its
// keys read as every type, written back and read again by a new instance.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/files/UserDefault.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Shared by both entry points: set once at start-up, then emptied and refilled for each input. It
// stays the writable path for the whole run.
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    folder = fuzz_support::scratchFolder() + "data/";
    engine::FileUtils::getInstance()->setWritablePath(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    // Starts each input from an empty folder, so settings flushed by the previous input cannot be
    // read as this one's.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    fuzz_support::writeScratchFile(std::string("data/") + engine::UserDefault::kFileName, data, size);
    // Parsed here apart from the store, to learn which keys to ask it for.
    const engine::ValueMap found =
        engine::PropertyList::parseMap(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");

    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& [key, value] : found) {
        (void)value;
        // The typed reads are made for their conversions alone and their results dropped; the
        // string form is what gets kept and written back.
        store->getBoolForKey(key);
        store->getIntegerForKey(key);
        store->getFloatForKey(key);
        store->getDoubleForKey(key);
        const std::string text = store->getStringForKey(key);
        written.emplace_back(key, text);
    }
    for (const auto& [key, text] : written)
        store->setStringForKey(key, text);
    store->setIntegerForKey("fuzz.count", static_cast<int>(written.size()));
    const bool flushed = store->flush();
    // Dropping the instance makes the next getInstance build a new one, so the checks below do not
    // just see values still held in memory. The old pointer is dead from here.
    engine::UserDefault::destroyInstance();

    if (flushed) {
        store = engine::UserDefault::getInstance();
        // The default of -1 can never equal a size, so a lost key fails the check too.
        fuzz_support::check(store->getIntegerForKey("fuzz.count", -1) == static_cast<int>(written.size()),
                            "a flushed store reads back");
        for (const auto& [key, text] : written)
            fuzz_support::check(store->getStringForKey(key) == text, "a flushed string reads back as written");
        engine::UserDefault::destroyInstance();
    }
    return 0;
}
