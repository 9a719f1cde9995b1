#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The in scene slides in from an edge over the out scene.
class TransitionMoveIn : public TransitionScene {
public:
    enum Edge { Right, Top, Bottom };
    static RefPtr<TransitionMoveIn> create(float duration, Scene* inScene, Edge from);
    Edge getEdge() const { return edge_; }
    // Where the in scene is drawn now, relative to its resting place: from one screen off the
    // edge to zero.
    Vec2 getInSceneOffset(const Size& screen) const;

private:
    static TransitionKind kindFor(Edge e);
    explicit TransitionMoveIn(Edge e) : TransitionScene(kindFor(e)), edge_(e) {}
    Edge edge_;
};

} // namespace engine
