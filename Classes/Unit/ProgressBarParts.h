#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"

// What ProgressBar and ProgressBarNew share. Direction 1 runs along x, any other along y.
namespace progress_bar_parts {

// The picture, or an empty sprite with a warning, so a bar keeps its shape and its calls stay safe.
engine::RefPtr<engine::Sprite> pictureOrEmpty(const char* tag, const char* role, const std::string& path);

inline float along(const engine::Size& size, int direction) { return direction == 1 ? size.width : size.height; }
inline float along(const engine::Vec2& point, int direction) { return direction == 1 ? point.x : point.y; }
// `distance` along the direction, nothing across it.
inline engine::Vec2 towards(float distance, int direction) {
    return direction == 1 ? engine::Vec2(distance, 0.f) : engine::Vec2(0.f, distance);
}
// The middle of the edge the bar starts from.
inline engine::Vec2 startEdgeMiddle(const engine::Size& size, int direction) {
    return direction == 1 ? engine::Vec2(0.f, size.height / 2) : engine::Vec2(size.width / 2, 0.f);
}
// One update's travel, for the length to be crossed in about seconds / 0.03 updates.
inline float stepFor(float length, float seconds) {
    return static_cast<float>(static_cast<double>(length) / seconds * 0.03);
}

} // namespace progress_bar_parts
