#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// Page turn: forwards the out scene turns away like a page over the in scene; backwards the in
// scene turns in over the out scene.
class TransitionPageTurn : public TransitionScene {
public:
    static RefPtr<TransitionPageTurn> create(float duration, Scene* inScene, bool backwards);
    bool isBackwards() const { return backwards_; }

private:
    explicit TransitionPageTurn(bool backwards)
        : TransitionScene(backwards ? TransitionKind::PageTurnBackward : TransitionKind::PageTurnForward),
          backwards_(backwards) {}
    bool backwards_;
};

} // namespace engine
