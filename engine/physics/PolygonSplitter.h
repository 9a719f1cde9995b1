#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

// Turns a simple polygon (any winding, convex or not) into convex pieces, wound
// counter-clockwise, for the physics library, which only collides convex shapes.
class PolygonSplitter {
public:
    using Polygon = std::vector<Vec2>;

    // Drops repeated and collinear corners. Empty with `error` set when fewer than three
    // corners remain, the area is zero or edges cross.
    static std::vector<Polygon> split(const Polygon& corners, std::string* error = nullptr);
    static bool isConvex(const Polygon& corners);
    // Twice the signed area: positive when counter-clockwise.
    static float doubleSignedArea(const Polygon& corners);
};

} // namespace engine
