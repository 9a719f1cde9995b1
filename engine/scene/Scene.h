#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: a node the size of the visible area at the origin.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene() = default;
    bool init() override;

    // Called by the director on the running scene every frame, after the scheduler (timers,
    // updates, actions) and before drawing.
    virtual void afterFrameUpdate(float dt);
};

} // namespace engine
