/*
 * Builds frame animations in three steps: a run of numbered file names, a list of frames for those
 * names, then a timed Animate over the list. The two loaders differ in where a frame comes from, a
 * whole picture through the texture cache or an entry of the sprite-frame cache, and the create
 * functions pass either list to the same helper. A name without a picture shortens the list; an
 * empty list gives null, so callers must check the result.
 */
#include "core/AnimationHelp.h"

#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

const char* const kTag = "AnimationHelp";

std::vector<std::string> frameNames(const std::string& prefix, int first, int last, bool png) {
    // Built as a string: the flows' folder prefixes come close to any fixed buffer.
    const std::string extension = png ? ".png" : ".jpg";
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back(prefix + std::to_string(n) + extension);
    // Does nothing while first < last. For 3 to 1 the loop above adds nothing and this one gives
    // 3, 2, 1; for 2 to 2 both loops run once.
    for (int n = first; n >= last; --n)
        names.push_back(prefix + std::to_string(n) + extension);
    return names;
}

RefPtr<Animate> animate(const std::vector<RefPtr<SpriteFrame>>& frames, const std::string& prefix, int first, int last,
                        bool restore, float delay, unsigned loops) {
    if (frames.empty()) {
        // The prefix and numbers are passed in for this message; the frames already carry the
        // pictures.
        ELOGE(kTag, "no frame of %s%d..%d: no animation", prefix.c_str(), first, last);
        return nullptr;
    }
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames, delay, loops);
    animation->setRestoreOriginalFrame(restore);
    return Animate::create(animation.get());
}

} // namespace

std::vector<RefPtr<SpriteFrame>> AnimationHelp::getAnimFrames(const std::string& prefix, int first, int last,
                                                              bool png) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const std::string& name : frameNames(prefix, first, last, png)) {
        RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(name);
        if (!texture) {
            ELOGE(kTag, "frame %s is missing: left out", name.c_str());
            // Later frames move up to close the gap: 1 to 4 without 3 gives frames 1, 2, 4, so an
            // index in the list need not match a picture number.
            continue;
        }
        frames.push_back(SpriteFrame::createWithTexture(texture.get()));
    }
    return frames;
}

std::vector<RefPtr<SpriteFrame>> AnimationHelp::getAnimFramesCache(const std::string& prefix, int first, int last,
                                                                   bool png) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const std::string& name : frameNames(prefix, first, last, png)) {
        RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            ELOGE(kTag, "no sprite frame %s: left out", name.c_str());
            continue;
        }
        frames.push_back(frame);
    }
    return frames;
}

RefPtr<Animate> AnimationHelp::createAnimate(const std::string& prefix, int first, int last, bool restore, bool png,
                                             float delay, unsigned loops) {
    return animate(getAnimFrames(prefix, first, last, png), prefix, first, last, restore, delay, loops);
}

RefPtr<Animate> AnimationHelp::createAnimateCache(const std::string& prefix, int first, int last, bool restore,
                                                  bool png, float delay, unsigned loops) {
    return animate(getAnimFramesCache(prefix, first, last, png), prefix, first, last, restore, delay, loops);
}

// Undoes the texture loading of getAnimFrames, so it needs the same prefix, range and png flag to
// arrive at the same names. The sprite-frame cache is not touched.
void AnimationHelp::removeFrames(const std::string& prefix, int first, int last, bool png) {
    TextureCache* cache = TextureCache::getInstance();
    for (const std::string& name : frameNames(prefix, first, last, png))
        cache->removeTextureForKey(cache->keyForPath(name));
}
