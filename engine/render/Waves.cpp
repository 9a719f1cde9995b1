/*
 * Bends a grid with a moving sine wave, working out the vertices afresh from the progress t on
 * each update.
 */
#include "engine/render/Waves.h"

#include <cmath>

namespace engine {

RefPtr<Waves> Waves::create(float duration, int columns, int rows, unsigned waves, float amplitude, bool horizontal,
                            bool vertical) {
    RefPtr<Waves> w(new Waves());
    if (!w->initWithGrid(duration, columns, rows)) return nullptr;
    w->waves_ = waves;
    w->amplitude_ = amplitude;
    w->horizontal_ = horizontal;
    w->vertical_ = vertical;
    return w;
}

void Waves::update(float t) {
    GridMesh* g = grid();
    if (!g) return;
    // Three waves at t = 0.5 give a phase of 3π, one and a half periods.
    float phase = t * 2.f * 3.14159265f * static_cast<float>(waves_);
    for (int j = 0; j <= g->getRows(); ++j)
        for (int i = 0; i <= g->getColumns(); ++i) {
            // Starting from the resting vertex keeps the shifts from adding up over frames. Both
            // phases read v and not moved, so neither direction disturbs the other.
            Vec2 v = g->getOriginalVertex(i, j);
            Vec2 moved = v;
            if (vertical_) moved.y += std::sin(phase + v.x * 0.01f) * amplitude_;
            if (horizontal_) moved.x += std::sin(phase + v.y * 0.01f) * amplitude_;
            g->setVertex(i, j, moved);
        }
}

RefPtr<Action> Waves::clone() const {
    return Waves::create(duration_, columns_, rows_, waves_, amplitude_, horizontal_, vertical_);
}

} // namespace engine
