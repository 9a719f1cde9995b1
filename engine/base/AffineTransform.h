#pragma once

#include "engine/base/Rect.h"

namespace engine {

// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this after `first`: apply(first.apply(p)).
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverted() const;
    AffineTransform translated(float x, float y) const;
    // Counter-clockwise radians, as in the usual maths convention.
    AffineTransform rotated(float radians) const;
    AffineTransform scaled(float sx, float sy) const;
    bool operator==(const AffineTransform&) const = default;

    static const AffineTransform IDENTITY;
};

} // namespace engine
