// Pictures from the asset pack and from the host (more-games icons, photos): Image decodes PNG and
// JPEG by their content. Built twice (fuzz_png, fuzz_jpeg), each seeded with its own format.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RefPtr<engine::Image> image = engine::Image::createFromMemory(data, size, "fuzz input");
    if (!image) return 0;
    const size_t width = static_cast<size_t>(image->getWidth());
    const size_t height = static_cast<size_t>(image->getHeight());
    fuzz_support::check(image->getWidth() > 0 && image->getHeight() > 0, "a decoded picture has pixels");
    fuzz_support::check(image->getDataLength() == width * height * 4, "a decoded picture holds w × h RGBA");
    // Every byte was written by the decoder: reading the last one finds a short buffer.
    volatile uint8_t last = image->getData()[image->getDataLength() - 1];
    (void)last;
    return 0;
}
