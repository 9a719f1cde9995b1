#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The out scene's tiles switch off in random order, showing the in scene behind them.
class TransitionTurnOffTiles : public TransitionScene {
public:
    static RefPtr<TransitionTurnOffTiles> create(float duration, Scene* inScene);

private:
    TransitionTurnOffTiles() : TransitionScene(TransitionKind::TurnOffTiles) {}
};

} // namespace engine
