#pragma once

#include "engine/render/GridAction.h"

namespace engine {

// A liquid ripple through a grid node's grid: inner vertices sway along both axes, `waves`
// periods over the duration, `amplitude` design units; the border stays put. Stopping lays
// the grid flat again.
class Liquid : public GridAction {
public:
    static RefPtr<Liquid> create(float duration, int columns, int rows, unsigned waves, float amplitude);

    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    bool keepsGridWhenStopped() const override { return false; }

private:
    Liquid() = default;
    unsigned waves_ = 0;
    float amplitude_ = 0.f;
};

} // namespace engine
