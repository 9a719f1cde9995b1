/*
 * Ties one Chipmunk space to each node tree, kept in a map by root so that forNode() can climb
 * from a node and find its world. A step has three passes: bodies take in their nodes' state, the
 * space advances, and bodies still in this world run afterStep(). The world holds plain pointers
 * to its bodies and empties that list before freeing the space.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::map<const Node*, PhysicsWorld*>& worldsByRoot() {
    static std::map<const Node*, PhysicsWorld*> worlds;
    return worlds;
}

} // namespace

PhysicsWorld::PhysicsWorld(Node* root) : root_(root), space_(cpSpaceNew()) {
    cpSpaceSetGravity(space_, cpv(0, -980));
    cpSpaceSetIterations(space_, 10);
    worldsByRoot()[root] = this;
}

PhysicsWorld::~PhysicsWorld() {
    worldsByRoot().erase(root_);
    // Ends only because leaving the world takes the body out of bodies_.
    while (!bodies_.empty())
        bodies_.back()->leaveWorld();
    cpSpaceFree(space_);
}

PhysicsWorld* PhysicsWorld::forNode(const Node* node) {
    if (!node) return nullptr;
    while (node->getParent())
        node = node->getParent();
    auto it = worldsByRoot().find(node);
    return it == worldsByRoot().end() ? nullptr : it->second;
}

void PhysicsWorld::setGravity(const Vec2& gravity) { cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y)); }

Vec2 PhysicsWorld::getGravity() const {
    cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    // Writing poses back may run node code; hold the bodies meanwhile.
    std::vector<RefPtr<PhysicsBody>> bodies(bodies_.begin(), bodies_.end());
    for (auto& body : bodies)
        body->beforeStep(dt);
    cpSpaceStep(space_, dt);
    // An earlier afterStep() may have taken this body out of the world.
    for (auto& body : bodies)
        if (body->getWorld() == this) body->afterStep();
    simulatedTime_ += dt;
}

void PhysicsWorld::addBody(PhysicsBody* body) { bodies_.push_back(body); }

void PhysicsWorld::removeBody(PhysicsBody* body) { std::erase(bodies_, body); }

} // namespace engine
