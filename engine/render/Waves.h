#pragma once

#include "engine/render/GridAction.h"

namespace engine {

// Sine waves through a grid node's grid: `waves` full periods over the duration, `amplitude`
// design units. Horizontal moves vertices along x (phase from their height), vertical along y
// (phase from their x). Stopping keeps the last bent vertices; a Waves with neither direction
// lays the grid flat.
class Waves : public GridAction {
public:
    static RefPtr<Waves> create(float duration, int columns, int rows, unsigned waves, float amplitude, bool horizontal,
                                bool vertical);

    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Waves() = default;
    unsigned waves_ = 0;
    float amplitude_ = 0.f;
    bool horizontal_ = false, vertical_ = false;
};

} // namespace engine
