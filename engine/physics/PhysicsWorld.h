#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;

// The simulation of one scene: gravity, the bodies of the nodes in the scene's tree, and
// stepping. Units are the game's (design units, seconds); the default gravity is (0, −980).
// With automatic stepping on (the default) the scene steps the world once per frame by the
// frame time; switched off, the game calls step(dt) itself.
class PhysicsWorld {
public:
    // The world of the tree rooted at `root` (the scene that owns it).
    explicit PhysicsWorld(Node* root);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the tree a node belongs to, or null.
    static PhysicsWorld* forNode(const Node* node);

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    void setAutoStep(bool autoStep) { autoStep_ = autoStep; }
    bool isAutoStep() const { return autoStep_; }

    // Bodies follow their nodes, the simulation advances `dt` seconds, dynamic bodies move their
    // nodes. Non-positive or non-finite steps do nothing.
    void step(float dt);
    // Total simulated seconds.
    double getSimulatedTime() const { return simulatedTime_; }

    const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }
    Node* getRoot() const { return root_; }

private:
    friend class PhysicsBody;
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    cpSpace* space() const { return space_; }

    Node* root_;
    cpSpace* space_;
    bool autoStep_ = true;
    double simulatedTime_ = 0.0;
    std::vector<PhysicsBody*> bodies_;
};

} // namespace engine
