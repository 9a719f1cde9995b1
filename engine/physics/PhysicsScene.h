#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene made with a physics world. Bodies on any node of its tree take part while the node is
// on the stage. Each frame, after the scheduler, the scene steps the world by the frame time
// unless the world's automatic stepping is switched off (then the game calls step itself).
class PhysicsScene : public Scene {
public:
    static RefPtr<PhysicsScene> create();
    PhysicsScene();
    ~PhysicsScene() override;

    PhysicsWorld* getPhysicsWorld() const { return world_.get(); }
    void afterFrameUpdate(float dt) override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

} // namespace engine
