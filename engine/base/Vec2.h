/*
 * A small 2D float vector passed by value. The binary operators return new vectors while the
 * compound ones change this one, and the functions that need a square root or trigonometry are not
 * constexpr.
 */
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly; results of float arithmetic are better compared with
    // fuzzyEquals.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared: (3,4) gives 25.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The z component of the 3D cross product, positive when `o` lies counter-clockwise of this
    // vector: (1,0) with (0,1) gives 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    Vec2 normalized() const;
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // Rotated counter-clockwise by `radians` about the origin.
    Vec2 rotated(float radians) const;
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
    bool fuzzyEquals(Vec2 o, float tolerance) const;

    // "{x,y}" as used in property lists; nullopt-like failure gives ok = false.
    static Vec2 fromString(std::string_view text, bool* ok = nullptr);
    std::string toString() const;

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

} // namespace engine
