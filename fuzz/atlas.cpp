// Sprite-frame atlases: every frame of one atlas registered over a 256 × 256 texture, then a
// sprite made from each. The atlas's own texture name is tried too (the folder holds only
// "atlas.png", the texture an atlas without a name takes).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Path of the one texture written at start-up and shared by all inputs.
std::string texturePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    engine::FileUtils::getInstance()->setAssetRoot(fuzz_support::scratchFolder());
    fuzz_support::installHeadlessView();
    // Four bytes per pixel, all 0xff: 262,144 bytes of opaque white.
    std::vector<uint8_t> pixels(256 * 256 * 4, 0xff);
    texturePath = fuzz_support::scratchFolder() + "atlas.png";
    if (!engine::Image::createFromRGBA(pixels.data(), 256, 256)->saveToFile(texturePath)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("atlas.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(path, texturePath)) {
        // The file is parsed a second time only to learn the frame names. Reading "frames" with at
        // relies on the cache having accepted the same bytes.
        const engine::ValueMap root =
            engine::PropertyList::parseMap(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
        for (const auto& [name, entry] : root.at("frames").asValueMap()) {
            (void)entry;
            engine::RefPtr<engine::SpriteFrame> frame = cache->getSpriteFrameByName(name);
            // A name without a frame in the cache is passed over and not treated as a finding.
            if (!frame) continue;
            const engine::Rect& r = frame->getRect();
            // A rotated frame lies on its side in the texture, so its sides are swapped: a 30 × 50
            // frame covers 50 × 30 there and, placed at x = 200, ends at 250, within the 256.
            const float w = frame->isRotated() ? r.size.height : r.size.width;
            const float h = frame->isRotated() ? r.size.width : r.size.height;
            // Written as conditions that must hold, so a NaN fails too: any comparison with it is
            // false.
            fuzz_support::check(r.origin.x >= 0.f && r.origin.y >= 0.f && w >= 0.f && h >= 0.f &&
                                    r.origin.x + w <= 256.f && r.origin.y + h <= 256.f,
                                "a registered frame lies inside its texture");
            // An offset may be negative, so these values are only required to be finite.
            const engine::Size source = frame->getOriginalSize();
            const engine::Vec2 offset = frame->getOffset();
            fuzz_support::check(std::isfinite(source.width) && std::isfinite(source.height) &&
                                    std::isfinite(offset.x) && std::isfinite(offset.y),
                                "a registered frame has a finite size and offset");
            // The sprite is dropped at once; building it is the test.
            engine::Sprite::createWithSpriteFrame(frame.get());
        }
    }
    // The cache outlives each input. It is emptied here so that the second load, which relies on
    // the atlas's own texture name, starts without the first one's frames, and again afterwards so
    // that nothing reaches the next input.
    cache->removeAllSpriteFrames();
    cache->addSpriteFramesWithFile(path);
    cache->removeAllSpriteFrames();
    return 0;
}
