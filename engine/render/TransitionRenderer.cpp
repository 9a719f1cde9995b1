/*
 * Draws one frame of a scene transition, chosen by its kind and placed by its progress, and keeps
 * no animation state between frames. Fades draw one scene under a coloured quad, and move-ins draw
 * both scenes with the new one on top. Strips, tiles and page turns capture one scene as a
 * texture, draw the other, then lay cut or turned pieces of the captured picture over it. If the
 * capture gives no texture, the other scene is still drawn. The captures share a single offscreen
 * target, and a frame makes at most one.
 */
#include "engine/render/TransitionRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

constexpr int kSplitStrips = 3;
constexpr int kTileColumns = 12, kTileRows = 16;

OffscreenTarget& capturedOut() {
    static OffscreenTarget target;
    return target;
}

void visitAt(Renderer& renderer, Scene* scene, float dx, float dy) {
    // A transition can start with nothing on screen, so the outgoing scene may be null; it then
    // draws nothing.
    if (scene) scene->visit(renderer, Mat4::createTranslation(dx, dy), 0);
}

Vertex vertex(float x, float y, float z, float u, float v, float shade = 1.f, float alpha = 1.f) {
    Vertex out;
    out.x = x, out.y = y, out.z = z, out.u = u, out.v = v;
    // The colour is multiplied by alpha to match premultiplied blending. White at alpha 0.5
    // becomes 128 in all four channels; black at alpha 0.5 becomes 0, 0, 0, 128.
    out.r = out.g = out.b = static_cast<uint8_t>(std::lround(255.f * shade * alpha));
    out.a = static_cast<uint8_t>(std::lround(255.f * alpha));
    return out;
}

void overlay(Renderer& renderer, Size size, float level, float alpha) {
    if (alpha <= 0.f) return;
    // An untextured quad, so its texture coordinates stay zero. The quads here list their corners
    // as bottom left, bottom right, top left, top right.
    Vertex quad[4] = {vertex(0, 0, 0, 0, 0, level, alpha), vertex(size.width, 0, 0, 0, 0, level, alpha),
                      vertex(0, size.height, 0, 0, 0, level, alpha),
                      vertex(size.width, size.height, 0, 0, 0, level, alpha)};
    renderer.drawQuads({}, Mat4::IDENTITY, quad, 1);
}

// A rectangle of the captured picture (its bottom row at v = 0), drawn at an offset.
void piece(Renderer& renderer, Texture2D* texture, Size size, Rect part, Vec2 offset) {
    // The texture coordinates come from the part's own place and the offset moves only the
    // positions, so a piece carries its picture along. On a 600 by 900 target, a part from y = 300
    // to 600 reads v from 1/3 to 2/3 wherever it is drawn.
    float u0 = part.getMinX() / size.width, u1 = part.getMaxX() / size.width;
    float v0 = part.getMinY() / size.height, v1 = part.getMaxY() / size.height;
    float x0 = part.getMinX() + offset.x, x1 = part.getMaxX() + offset.x;
    float y0 = part.getMinY() + offset.y, y1 = part.getMaxY() + offset.y;
    Vertex quad[4] = {vertex(x0, y0, 0, u0, v0), vertex(x1, y0, 0, u1, v0), vertex(x0, y1, 0, u0, v1),
                      vertex(x1, y1, 0, u1, v1)};
    renderer.drawQuads({nullptr, texture, BlendFunc::ALPHA_PREMULTIPLIED}, Mat4::IDENTITY, quad, 1);
}

Texture2D* capture(Renderer& renderer, Scene* scene) {
    return capturedOut().capture(renderer, [&] { visitAt(renderer, scene, 0, 0); });
}

// A page hinged on the left edge (x = 0) or right edge, turned by `degrees` away from the viewer.
void page(Renderer& renderer, Texture2D* texture, Size size, float degrees, bool hingeLeft) {
    float a = degrees * 3.14159265f / 180.f;
    // A flat page has full brightness and one seen edge-on has half.
    float shade = 1.f - 0.5f * std::sin(a);
    auto at = [&](float x, float y, float u, float v) {
        // The distance from the hinge: points on the hinge have an arm of 0 and stay put. With a
        // left hinge, width 600 and 60 degrees, the far edge lands at x = 300 and z = -520, with a
        // shade of about 0.57.
        float arm = hingeLeft ? x : size.width - x;
        float px = hingeLeft ? arm * std::cos(a) : size.width - arm * std::cos(a);
        return vertex(px, y, -arm * std::sin(a), u, v, shade);
    };
    Vertex quad[4] = {at(0, 0, 0, 0), at(size.width, 0, 1, 0), at(0, size.height, 0, 1),
                      at(size.width, size.height, 1, 1)};
    renderer.drawQuads({nullptr, texture, BlendFunc::ALPHA_PREMULTIPLIED}, Mat4::IDENTITY, quad, 1);
}

// Gives each tile its place in the turning-off order. The table is built on the first call and
// then reused.
const std::vector<int>& tileRanks() {
    static const std::vector<int> ranks = [] {
        std::vector<int> order(kTileColumns * kTileRows);
        std::iota(order.begin(), order.end(), 0);
        // A fixed shuffle: the same tiles go first on every run.
        uint32_t state = 12345u;
        // Walks down from the last slot and swaps each with one at or below it, so the result
        // remains a permutation. The low 8 bits of the state are shifted away because they repeat
        // soonest in this kind of generator; unsigned overflow simply wraps.
        for (size_t i = order.size() - 1; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            std::swap(order[i], order[(state >> 8) % (i + 1)]);
        }
        // Inverts the order: if order[0] were 57, rank[57] would be 0 and tile 57 would go first.
        std::vector<int> rank(order.size());
        for (size_t r = 0; r < order.size(); ++r)
            rank[static_cast<size_t>(order[r])] = static_cast<int>(r);
        return rank;
    }();
    return ranks;
}

} // namespace

void TransitionRenderer::draw(Renderer& renderer, TransitionScene& transition) {
    Scene* in = transition.getInScene();
    Scene* out = transition.getOutScene();
    // Progress outside 0 to 1 would carry strips and moving scenes past their end places.
    float p = std::clamp(transition.getProgress(), 0.f, 1.f);
    Size size = renderer.getTargetSize();
    switch (transition.getKind()) {
    case TransitionKind::FadeWhite:
    case TransitionKind::FadeBlack: {
        float level = transition.getKind() == TransitionKind::FadeWhite ? 1.f : 0.f;
        // Either half reaches full cover at p = 0.5, which hides the change of scene. At p = 0.25
        // the old scene is half covered, and at p = 0.75 the new one is.
        if (p < 0.5f) {
            visitAt(renderer, out, 0, 0);
            overlay(renderer, size, level, p * 2.f);
        } else {
            visitAt(renderer, in, 0, 0);
            overlay(renderer, size, level, (1.f - p) * 2.f);
        }
        break;
    }
    case TransitionKind::MoveInFromRight:
        visitAt(renderer, out, 0, 0);
        // Drawn second so that it covers the old scene. On a width of 600 it stands at x = 450
        // when p = 0.25 and at 0 when p = 1.
        visitAt(renderer, in, size.width * (1.f - p), 0);
        break;
    case TransitionKind::MoveInFromTop:
        visitAt(renderer, out, 0, 0);
        visitAt(renderer, in, 0, size.height * (1.f - p));
        break;
    case TransitionKind::MoveInFromBottom:
        visitAt(renderer, out, 0, 0);
        visitAt(renderer, in, 0, -size.height * (1.f - p));
        break;
    case TransitionKind::SplitRows:
    case TransitionKind::SplitColumns: {
        Texture2D* old = capture(renderer, out);
        visitAt(renderer, in, 0, 0);
        if (!old) break;
        bool rows = transition.getKind() == TransitionKind::SplitRows;
        for (int k = 0; k < kSplitStrips; ++k) {
            // Strips 0 and 2 move left, or down for columns, and strip 1 moves the opposite way.
            // With rows on a width of 600 the offsets at p = 0.5 are -300, 300 and -300; at p = 1
            // the strips are a full width away and out of view.
            float sign = k % 2 == 0 ? -1.f : 1.f;
            Rect part = rows ? Rect(0, size.height * k / kSplitStrips, size.width, size.height / kSplitStrips)
                             : Rect(size.width * k / kSplitStrips, 0, size.width / kSplitStrips, size.height);
            Vec2 offset = rows ? Vec2(sign * p * size.width, 0) : Vec2(0, sign * p * size.height);
            piece(renderer, old, size, part, offset);
        }
        break;
    }
    case TransitionKind::TurnOffTiles: {
        Texture2D* old = capture(renderer, out);
        visitAt(renderer, in, 0, 0);
        if (!old) break;
        const std::vector<int>& rank = tileRanks();
        float count = static_cast<float>(rank.size());
        float tw = size.width / kTileColumns, th = size.height / kTileRows;
        // A tile is drawn while p · 192 is below its rank plus 1. Rank 0 disappears at p = 1/192,
        // ranks 0 to 95 are gone at p = 0.5, and the last one goes exactly at p = 1.
        for (int j = 0; j < kTileRows; ++j)
            for (int i = 0; i < kTileColumns; ++i)
                if (p * count < static_cast<float>(rank[static_cast<size_t>(j * kTileColumns + i)] + 1))
                    piece(renderer, old, size, Rect(i * tw, j * th, tw, th), Vec2::ZERO);
        break;
    }
    case TransitionKind::PageTurnForward: {
        Texture2D* old = capture(renderer, out);
        visitAt(renderer, in, 0, 0);
        // Turns from flat at p = 0 to edge-on at p = 1, when it no longer covers the new scene.
        if (old) page(renderer, old, size, p * 90.f, true);
        break;
    }
    case TransitionKind::PageTurnBackward: {
        // The roles are swapped here: the new scene is the captured page, which starts edge-on at
        // the right edge and lies flat over the old scene at p = 1.
        Texture2D* fresh = capture(renderer, in);
        visitAt(renderer, out, 0, 0);
        if (fresh) page(renderer, fresh, size, (1.f - p) * 90.f, false);
        break;
    }
    }
}

} // namespace engine
