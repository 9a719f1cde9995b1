/*
 * Cleans a corner list, refuses what cannot be used, winds it counter-clockwise and returns it
 * whole if it is already convex. Otherwise it cuts triangles off as ears and merges neighbours
 * while the result stays convex. The cutting and merging work on indices into the cleaned list, so
 * a shared edge is found by equal indices instead of by comparing coordinates. Both rely on the
 * winding that split() sets first.
 */
#include "engine/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

// Twice the signed area of triangle abc: positive when c lies left of a→b. (0,0), (1,0), (0,1)
// gives 1.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a); }

PolygonSplitter::Polygon cleaned(const PolygonSplitter::Polygon& in) {
    PolygonSplitter::Polygon out;
    for (Vec2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (out.empty() || out.back().distance(p) > kEpsilon) out.push_back(p);
    }
    // A list that repeats its first corner at the end would otherwise close with an edge of no
    // length.
    while (out.size() > 1 && out.front().distance(out.back()) <= kEpsilon)
        out.pop_back();
    // Collinear corners add nothing and confuse the ear test.
    bool removed = true;
    // Each removal gives the neighbours new neighbours, so the scan restarts. In (0,0), (1,0),
    // (2,0), (2,2) the corner (1,0) has cross 0 and goes. Corners all on one line shrink to two,
    // which split() refuses.
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size(); ++i) {
            Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            // The cross product is the length of a–c times the distance of b from that line, so
            // scaling the tolerance makes it a distance limit for lengths above 1.
            const float scale = std::max(1.f, (c - a).length());
            if (std::fabs(cross(a, b, c)) <= kEpsilon * scale) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return out;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The signs tell on which side of one segment's line the other's ends lie. Opposite signs in
    // both pairs mean a true crossing.
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) - kEpsilon <= r.x && r.x <= std::max(p.x, q.x) + kEpsilon &&
               std::min(p.y, q.y) - kEpsilon <= r.y && r.y <= std::max(p.y, q.y) + kEpsilon;
    };
    // Touching counts as crossing too: an end that lies on the other segment makes the outline
    // unusable.
    return (std::fabs(d1) <= kEpsilon && onSegment(c, d, a)) || (std::fabs(d2) <= kEpsilon && onSegment(c, d, b)) ||
           (std::fabs(d3) <= kEpsilon && onSegment(a, b, c)) || (std::fabs(d4) <= kEpsilon && onSegment(a, b, d));
}

bool selfIntersects(const PolygonSplitter::Polygon& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue; // neighbours share a corner
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so an ear that merely
// touches another corner is not cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= -kEpsilon && cross(b, c, p) >= -kEpsilon && cross(c, a, p) >= -kEpsilon;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of corner indices.
std::vector<std::vector<size_t>> triangulate(const PolygonSplitter::Polygon& p) {
    std::vector<size_t> remaining(p.size());
    for (size_t i = 0; i < p.size(); ++i)
        remaining[i] = i;
    std::vector<std::vector<size_t>> triangles;
    // Each pass cuts one ear, so n corners end as n − 2 triangles. The tip ib leaves the list and
    // its two neighbours become adjacent.
    while (remaining.size() > 3) {
        bool clipped = false;
        const size_t n = remaining.size();
        for (size_t k = 0; k < n && !clipped; ++k) {
            const size_t ia = remaining[(k + n - 1) % n], ib = remaining[k], ic = remaining[(k + 1) % n];
            Vec2 a = p[ia], b = p[ib], c = p[ic];
            if (cross(a, b, c) <= kEpsilon) continue; // reflex corner
            bool empty = true;
            for (size_t other : remaining) {
                if (other == ia || other == ib || other == ic) continue;
                if (insideTriangle(p[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (!clipped) return {}; // not simple after all
    }
    triangles.push_back(remaining);
    return triangles;
}

// Straight angles pass within the tolerance, since a merge may line up two edges.
bool convexIndices(const PolygonSplitter::Polygon& p, const std::vector<size_t>& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        if (cross(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < -kEpsilon) return false;
    }
    return true;
}

// Joins two counter-clockwise pieces along a shared edge (u→v in `a`, v→u in `b`).
std::vector<size_t> joined(const std::vector<size_t>& a, const std::vector<size_t>& b, size_t ia, size_t jb) {
    // a[ia] = u, a[ia+1] = v; b[jb] = v, b[jb+1] = u.
    std::vector<size_t> out;
    // With a = {0,1,2}, b = {0,2,3} and the shared edge 2→0 in a, ia is 2 and jb is 0: this loop
    // gives 0,1,2 and the next adds 3.
    for (size_t k = 0; k < a.size(); ++k)
        out.push_back(a[(ia + 1 + k) % a.size()]); // v … u
    for (size_t k = 2; k < b.size(); ++k)
        out.push_back(b[(jb + k) % b.size()]); // after u, up to before v
    return out;
}

// Greedy merge of neighbouring triangles while the union stays convex: fewer, larger pieces.
void mergePieces(const PolygonSplitter::Polygon& p, std::vector<std::vector<size_t>>& pieces) {
    bool merged = true;
    // Starts over after each merge, because the grown piece may now fit with one that was passed
    // over before.
    while (merged) {
        merged = false;
        for (size_t x = 0; x < pieces.size() && !merged; ++x) {
            for (size_t y = x + 1; y < pieces.size() && !merged; ++y) {
                const auto& a = pieces[x];
                const auto& b = pieces[y];
                for (size_t i = 0; i < a.size() && !merged; ++i) {
                    for (size_t j = 0; j < b.size() && !merged; ++j) {
                        if (a[i] != b[(j + 1) % b.size()] || a[(i + 1) % a.size()] != b[j]) continue;
                        auto candidate = joined(a, b, i, j);
                        if (!convexIndices(p, candidate)) continue;
                        pieces[x] = std::move(candidate);
                        pieces.erase(pieces.begin() + static_cast<long>(y));
                        merged = true;
                    }
                }
            }
        }
    }
}

} // namespace

// The shoelace sum. The unit square taken counter-clockwise gives 2, taken clockwise −2.
float PolygonSplitter::doubleSignedArea(const Polygon& corners) {
    float sum = 0.f;
    for (size_t i = 0; i < corners.size(); ++i)
        sum += corners[i].cross(corners[(i + 1) % corners.size()]);
    return sum;
}

bool PolygonSplitter::isConvex(const Polygon& corners) {
    const Polygon p = cleaned(corners);
    if (p.size() < 3) return false;
    // Flips the sign test for clockwise input, so either winding can pass.
    const float orientation = doubleSignedArea(p) >= 0.f ? 1.f : -1.f;
    for (size_t i = 0; i < p.size(); ++i) {
        if (orientation * cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEpsilon) return false;
    }
    // Turning the same way at each corner is not enough: a five-pointed star drawn in one stroke
    // does so, yet its edges cross.
    return !selfIntersects(p);
}

std::vector<PolygonSplitter::Polygon> PolygonSplitter::split(const Polygon& corners, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::vector<Polygon>{};
    };
    Polygon p = cleaned(corners);
    if (p.size() < 3) return fail("fewer than three distinct corners");
    const float area = doubleSignedArea(p);
    if (std::fabs(area) <= kEpsilon) return fail("zero area");
    // The ear test takes a positive cross product as a convex corner, so the order must be
    // counter-clockwise from here on.
    if (area < 0.f) std::reverse(p.begin(), p.end());
    if (selfIntersects(p)) return fail("edges cross");
    if (isConvex(p)) return {p};

    auto pieces = triangulate(p);
    if (pieces.empty()) return fail("cannot be split");
    mergePieces(p, pieces);
    std::vector<Polygon> out;
    for (const auto& piece : pieces) {
        Polygon poly;
        for (size_t index : piece)
            poly.push_back(p[index]);
        out.push_back(std::move(poly));
    }
    return out;
}

} // namespace engine
