/*
 * Builds the frame list that Animate plays. Frames that are null or fail to load are left out on
 * the way in, so frames_ never holds a null entry and its users need not check.
 */
#include "engine/render/Animation.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<Animation> Animation::create() { return RefPtr<Animation>(new Animation()); }

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                                    unsigned loops) {
    RefPtr<Animation> a = create();
    for (const auto& f : frames)
        a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

RefPtr<Animation> Animation::createWithNumberedFiles(const std::string& prefix, int first, int last,
                                                     const std::string& extension, float delayPerUnit, unsigned loops) {
    RefPtr<Animation> a = create();
    // Counts down when last is below first: 3 to 1 loads 3, 2, 1.
    int step = last >= first ? 1 : -1;
    for (int n = first;; n += step) {
        a->addSpriteFrameWithFile(prefix + std::to_string(n) + "." + extension);
        // Tested after the add, so first == last still gives one frame.
        if (n == last) break;
    }
    // Some missing pictures are tolerated, but each one shortens the pass by one delay, as the
    // duration counts only loaded frames.
    if (a->frames_.empty()) {
        ELOGE("render", "animation %s%d..%d.%s: no picture could be loaded", prefix.c_str(), first, last,
              extension.c_str());
        return nullptr;
    }
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& path) {
    RefPtr<SpriteFrame> frame = SpriteFrame::create(path);
    if (!frame) {
        ELOGW("render", "animation: frame %s skipped", path.c_str());
        return false;
    }
    frames_.push_back(frame);
    return true;
}

} // namespace engine
