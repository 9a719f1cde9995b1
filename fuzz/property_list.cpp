// Property lists (configuration, atlases, particle lists, settings): what the reader accepts, the
// writer writes back in a form the reader reads as the same value, or refuses (nothing written).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/files/PropertyList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Value root = engine::PropertyList::parse(text, "fuzz input");
    if (root.isNull()) return 0;
    const std::string written = engine::PropertyList::serialize(root);
    if (written.empty()) return 0; // a value the format cannot carry, refused by the writer
    const engine::Value again = engine::PropertyList::parse(written, "fuzz input, written back");
    // Compared as written text, where a NaN equals itself.
    fuzz_support::check(again == root || engine::PropertyList::serialize(again) == written,
                        "a property list reads back as the value written");
    return 0;
}
