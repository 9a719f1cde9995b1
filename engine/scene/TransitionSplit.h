#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The out scene splits into rows (sliding sideways) or columns (sliding up and down), showing the
// in scene behind it.
class TransitionSplit : public TransitionScene {
public:
    enum Direction { Rows, Columns };
    static RefPtr<TransitionSplit> create(float duration, Scene* inScene, Direction direction);
    Direction getDirection() const { return direction_; }

private:
    explicit TransitionSplit(Direction d)
        : TransitionScene(d == Rows ? TransitionKind::SplitRows : TransitionKind::SplitColumns), direction_(d) {}
    Direction direction_;
};

} // namespace engine
