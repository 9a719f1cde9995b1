#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/NodeComponent.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body as a component of a node, anywhere in the tree of a physics scene. Its origin
// is the node's anchor point. It takes part in the world while the node is on the stage.
//
// Before each step the body follows its node: when the node or an ancestor has moved since the
// last step, a static body is moved kinematically (its velocity is the displacement over the
// step, so it pushes dynamic bodies) and a dynamic body is carried along with that motion on top
// of its own. After each step a dynamic body writes its pose back to the node, through the
// parent's inverse world transform. Large jumps teleport instead.
class PhysicsBody : public NodeComponent {
public:
    // A dynamic body without shapes.
    static RefPtr<PhysicsBody> create();
    // A dynamic body with one shape; null (with a log line) when the shape is refused.
    static RefPtr<PhysicsBody> createBox(const Size& size, const PhysicsMaterial& material = {},
                                         const Vec2& offset = Vec2::ZERO);
    static RefPtr<PhysicsBody> createCircle(float radius, const PhysicsMaterial& material = {},
                                            const Vec2& offset = Vec2::ZERO);
    static RefPtr<PhysicsBody> createPolygon(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                             const Vec2& offset = Vec2::ZERO);
    ~PhysicsBody() override;

    // The body of a node, or null.
    static PhysicsBody* of(const Node* node);
    // Puts this body on the node, removing the body it had.
    void attachTo(Node* node);

    // Adds the shape (refused when null or already on a body). With addMassAndMoment the
    // shape's mass and moment count towards the body's.
    PhysicsShape* addShape(RefPtr<PhysicsShape> shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const std::vector<RefPtr<PhysicsShape>>& getShapes() const { return shapes_; }
    PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front().get(); }

    // Static bodies do not fall or get pushed; they follow their node (default: dynamic).
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Accumulated from the shapes; a dynamic body with no mass from its shapes weighs 1.
    float getMass() const;
    float getMoment() const;

    // World units per second.
    Vec2 getVelocity() const;
    void setVelocity(const Vec2& velocity);
    // Radians per second, counter-clockwise.
    float getAngularVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    // Pose in the world (the scene's space): the origin, and degrees clockwise like nodes.
    Vec2 getPosition() const;
    float getRotation() const;

    Node* getNode() const { return getOwner(); }
    PhysicsWorld* getWorld() const { return world_; }

    void onEnter() override;
    void onExit() override;
    void onRemoved() override;

private:
    friend class PhysicsShape;
    friend class PhysicsWorld;
    struct Pose {
        Vec2 position;
        float angle = 0.f; // radians, counter-clockwise
    };

    PhysicsBody();
    void joinWorld();
    void leaveWorld();
    void updateMassAndMoment();
    Pose nodePose() const;
    void placeAt(const Pose& pose);
    // Called by the world around each step.
    void beforeStep(float dt);
    void afterStep();
    void writeBackToNode();

    cpBody* body_ = nullptr;
    bool dynamic_ = true;
    std::vector<RefPtr<PhysicsShape>> shapes_;
    std::vector<bool> addsMass_;
    PhysicsWorld* world_ = nullptr;
    Pose lastNodePose_;
    Vec2 carriedVelocity_;
    float carriedAngularVelocity_ = 0.f;
};

} // namespace engine
