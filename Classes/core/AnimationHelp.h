#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Animate.h"
#include "engine/render/SpriteFrame.h"

// Frame animations from numbered pictures: prefix + number + ".png" (".jpg" when png is false).
// The numbers run from first up to last, then from first down to last, so first < last counts
// up, first > last counts down and first == last shows that picture twice.
class AnimationHelp {
public:
    AnimationHelp() = delete;

    // Each frame is the whole picture, loaded through the texture cache. A missing picture is
    // logged and left out.
    static std::vector<engine::RefPtr<engine::SpriteFrame>> getAnimFrames(const std::string& prefix, int first,
                                                                          int last, bool png);
    // The same names looked up in the sprite-frame cache (frames an atlas registered).
    static std::vector<engine::RefPtr<engine::SpriteFrame>> getAnimFramesCache(const std::string& prefix, int first,
                                                                               int last, bool png);
    // Null, with a log line, when no frame could be found.
    static engine::RefPtr<engine::Animate> createAnimate(const std::string& prefix, int first, int last, bool restore,
                                                         bool png, float delay, unsigned loops);
    static engine::RefPtr<engine::Animate> createAnimateCache(const std::string& prefix, int first, int last,
                                                              bool restore, bool png, float delay, unsigned loops);
    static void removeFrames(const std::string& prefix, int first, int last, bool png);
};
