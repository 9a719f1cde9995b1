/*
 * Gives both bars their sprites: one attempt to load the path, then a logged fallback to a sprite
 * made without a picture.
 */
#include "Unit/ProgressBarParts.h"

#include "engine/base/Log.h"

namespace progress_bar_parts {

engine::RefPtr<engine::Sprite> pictureOrEmpty(const char* tag, const char* role, const std::string& path) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(path);
    if (sprite) return sprite;
    ELOGW(tag, "%s picture %s is missing; the bar shows none", role, path.c_str());
    return engine::Sprite::create();
}

} // namespace progress_bar_parts
