/*
 * Holds the parts of the 2D vector that are not inline: its constants, normalising, rotation,
 * comparison within a tolerance and the "{x,y}" text form.
 */
#include "engine/base/Vec2.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ONE{1.f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

Vec2 Vec2::normalized() const {
    float len = length();
    // Dividing by a zero length would give NaN components.
    if (len <= 0.f) return {0.f, 0.f};
    return {x / len, y / len};
}

Vec2 Vec2::rotated(float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

bool Vec2::fuzzyEquals(Vec2 o, float tolerance) const {
    // The tolerance applies to each axis separately.
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

Vec2 Vec2::fromString(std::string_view text, bool* ok) {
    // Accepts "{x,y}" with optional spaces; anything else is a failure.
    std::string s(text);
    float a = 0.f, b = 0.f;
    char close = 0;
    // Reading the brace with %c makes a missing one detectable: "{1,2" converts two items, not
    // three.
    int n = std::sscanf(s.c_str(), " { %f , %f %c", &a, &b, &close);
    bool good = n == 3 && close == '}';
    if (ok) *ok = good;
    return good ? Vec2{a, b} : Vec2{};
}

std::string Vec2::toString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{%g,%g}", x, y);
    return buf;
}

} // namespace engine
