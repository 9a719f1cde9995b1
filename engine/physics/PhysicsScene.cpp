#include "engine/physics/PhysicsScene.h"

namespace engine {

RefPtr<PhysicsScene> PhysicsScene::create() { return createAndInit<PhysicsScene>(); }

PhysicsScene::PhysicsScene() : world_(std::make_unique<PhysicsWorld>(this)) {}

// The world goes first: bodies of the children still alive are taken out of it.
PhysicsScene::~PhysicsScene() { world_.reset(); }

void PhysicsScene::afterFrameUpdate(float dt) {
    Scene::afterFrameUpdate(dt);
    if (world_->isAutoStep()) world_->step(dt);
}

} // namespace engine
