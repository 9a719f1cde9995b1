#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A list of sprite frames shown one after another, each for `delayPerUnit` seconds, repeated
// `loops` times. With "restore original frame" the sprite shows its former picture at the end.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                                    unsigned loops = 1);
    // prefix + n + "." + extension for n from first to last (counting down when last < first),
    // each the whole picture through the texture cache. Missing pictures are skipped with a
    // log line; null when none loads.
    static RefPtr<Animation> createWithNumberedFiles(const std::string& prefix, int first, int last,
                                                     const std::string& extension, float delayPerUnit,
                                                     unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // False, with a log line, when the picture cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& path);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float delay) { delay_ = delay > 0.f ? delay : 0.f; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // One pass: frames × delay.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

} // namespace engine
