/*
 * Bends the inner vertices of a grid with sine waves whose phase advances with the action's time.
 */
#include "engine/render/Liquid.h"

#include <cmath>

namespace engine {

RefPtr<Liquid> Liquid::create(float duration, int columns, int rows, unsigned waves, float amplitude) {
    RefPtr<Liquid> l(new Liquid());
    if (!l->initWithGrid(duration, columns, rows)) return nullptr;
    l->waves_ = waves;
    l->amplitude_ = amplitude;
    return l;
}

void Liquid::update(float t) {
    GridMesh* g = grid();
    if (!g) return;
    // With waves_ 2 and t 0.25 the phase is pi, half a period.
    float phase = t * 2.f * 3.14159265f * static_cast<float>(waves_);
    for (int j = 1; j < g->getRows(); ++j)
        for (int i = 1; i < g->getColumns(); ++i) {
            // Offsets start from the original vertex, not the current one, so they do not add up
            // from frame to frame.
            Vec2 v = g->getOriginalVertex(i, j);
            g->setVertex(
                i, j,
                {v.x + std::sin(phase + v.x * 0.01f) * amplitude_, v.y + std::sin(phase + v.y * 0.01f) * amplitude_});
        }
}

RefPtr<Action> Liquid::clone() const { return Liquid::create(duration_, columns_, rows_, waves_, amplitude_); }

} // namespace engine
