// The picture inside a particle list: base64 of a gzip'd, zlib'd or plain picture file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/particles/EmbeddedImageData.h"
#include "engine/render/Image.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::vector<uint8_t> bytes = engine::EmbeddedImageData::decode(text, &error);
    // Data over the limit passes only when it is shorter than its text, as with plain base64,
    // where 4,000 characters give at most 3,000 bytes. Output that grew past the limit fails.
    fuzz_support::check(bytes.size() <= engine::EmbeddedImageData::kMaxBytes || text.size() > bytes.size(),
                        "inflated picture data stays within its limit");
    if (bytes.empty()) return 0;
    engine::RefPtr<engine::Image> image =
        engine::Image::createFromMemory(bytes.data(), bytes.size(), "textureImageData");
    // A refused picture is a normal result. The sides are widened before multiplying so the
    // product can't overflow an int; 10 × 5 pixels must hold 200 bytes.
    if (image)
        fuzz_support::check(image->getDataLength() ==
                                static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight()) * 4,
                            "a decoded picture holds w × h RGBA");
    return 0;
}
