/*
 * Ties a Chipmunk body to a scene node and keeps their poses in step in both directions. Entering
 * the stage puts the body and its shapes into the physics world, and leaving takes them out again.
 * Around each world step, beforeStep turns node movement since the last step into velocity or a
 * teleport, and afterStep takes that velocity back out and writes a dynamic body's result to the
 * node. The two share lastNodePose_ and the carried velocities, so they must run as a pair, in
 * that order. Shape changes lead to updateMassAndMoment, which keeps a dynamic body's mass and
 * moment positive.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr const char* kTag = "physics";
constexpr float kPi = std::numbers::pi_v<float>;
// Below these a node counts as unmoved (float noise of the transform round trip).
constexpr float kMoveEpsilon = 1e-3f;
constexpr float kTurnEpsilon = 1e-5f;
// Moves larger than these within one step are placements, not motion: teleport.
constexpr float kTeleportDistance = 200.f;
// In radians; the test is a strict greater-than, so a turn of exactly a quarter is still treated
// as motion.
constexpr float kTeleportAngle = kPi / 2;

// Brings an angle into -pi to pi, so a turn across the seam stays small: from 3.1 to -3.1 the raw
// difference is -6.2, which wraps to about 0.08.
float wrapAngle(float radians) { return std::remainder(radians, 2.f * kPi); }

// Counter-clockwise angle of a transform's x axis in the world.
float axisAngle(const Mat4& m) { return std::atan2(m.m[1], m.m[0]); }

} // namespace

// The mass and moment of 1 are placeholders until shapes are added. The user data leads from the
// library body back to this object.
PhysicsBody::PhysicsBody() : body_(cpBodyNew(1.0, 1.0)) { cpBodySetUserData(body_, this); }

PhysicsBody::~PhysicsBody() {
    // Order matters: the world lets go of the body first, then the shapes free their library
    // shapes, which point at the body, and the body itself is freed last. Shapes can outlive this
    // object through other references, so each is detached explicitly.
    leaveWorld();
    for (auto& shape : shapes_)
        shape->detach();
    shapes_.clear();
    cpBodyFree(body_);
}

RefPtr<PhysicsBody> PhysicsBody::create() { return RefPtr<PhysicsBody>(new PhysicsBody()); }

RefPtr<PhysicsBody> PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    auto shape = PhysicsShape::createBox(size, material, offset);
    if (!shape) return nullptr;
    auto body = create();
    body->addShape(shape);
    return body;
}

RefPtr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto shape = PhysicsShape::createCircle(radius, material, offset);
    if (!shape) return nullptr;
    auto body = create();
    body->addShape(shape);
    return body;
}

RefPtr<PhysicsBody> PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                               const Vec2& offset) {
    auto shape = PhysicsShape::createPolygon(points, count, material, offset);
    if (!shape) return nullptr;
    auto body = create();
    body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::of(const Node* node) { return node ? node->getComponent<PhysicsBody>() : nullptr; }

void PhysicsBody::attachTo(Node* node) {
    if (!node || getOwner() == node) return;
    // Removing the component from its old node may drop the last other reference, so this one
    // keeps the body alive until the new node holds it.
    RefPtr<PhysicsBody> keep(this);
    if (getOwner()) getOwner()->removeComponent(this);
    while (PhysicsBody* old = of(node))
        node->removeComponent(old);
    node->addComponent(this);
}

// ---- shapes and mass ----

PhysicsShape* PhysicsBody::addShape(RefPtr<PhysicsShape> shape, bool addMassAndMoment) {
    if (!shape) {
        ELOGW(kTag, "null shape not added");
        return nullptr;
    }
    // A shape's library shapes are bound to one body; it has to be removed from its old body
    // before it can be added here.
    if (shape->getBody()) {
        ELOGW(kTag, "shape already belongs to a body; not added");
        return nullptr;
    }
    shape->attach(this, body_);
    // attach only creates the library shapes. If the body is already in a world they must be added
    // here; otherwise joinWorld does it later.
    if (cpSpace* space = cpBodyGetSpace(body_)) {
        for (cpShape* s : shape->libraryShapes())
            cpSpaceAddShape(space, s);
    }
    // shapes_ and addsMass_ run in parallel by index, so every change to one needs the same change
    // to the other.
    shapes_.push_back(shape);
    addsMass_.push_back(addMassAndMoment);
    updateMassAndMoment();
    return shape.get();
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    auto it = std::find_if(shapes_.begin(), shapes_.end(), [shape](const auto& s) { return s.get() == shape; });
    if (it == shapes_.end()) return;
    (*it)->detach();
    addsMass_.erase(addsMass_.begin() + (it - shapes_.begin()));
    shapes_.erase(it);
    updateMassAndMoment();
}

// With no shapes left, a dynamic body falls back to mass 1 and moment 1.
void PhysicsBody::removeAllShapes() {
    for (auto& shape : shapes_)
        shape->detach();
    shapes_.clear();
    addsMass_.clear();
    updateMassAndMoment();
}

void PhysicsBody::updateMassAndMoment() {
    // Chipmunk accepts a mass only on dynamic bodies, so changes made while static are picked up
    // when setDynamic(true) calls this again.
    if (!dynamic_) return;
    float mass = 0.f, moment = 0.f, area = 0.f;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        if (!addsMass_[i]) continue;
        const float m = std::max(0.f, shapes_[i]->getMass());
        mass += m;
        moment += shapes_[i]->momentForMass(m);
        area += shapes_[i]->getArea();
    }
    // Written as a negated comparison so that NaN also takes the fallback. Areas of 100 and 300
    // then get 0.25 and 0.75 of the unit mass.
    if (!(mass > 0.f) || !std::isfinite(mass)) {
        // No density given: weigh 1, spread over the shapes, so the body still moves sensibly.
        mass = 1.f;
        moment = 0.f;
        for (size_t i = 0; i < shapes_.size(); ++i) {
            if (addsMass_[i] && area > 0.f) moment += shapes_[i]->momentForMass(shapes_[i]->getArea() / area);
        }
    }
    // A zero moment would leave no finite resistance to turning, so the mass number stands in for
    // it.
    if (!(moment > 0.f) || !std::isfinite(moment)) moment = mass;
    cpBodySetMass(body_, mass);
    cpBodySetMoment(body_, moment);
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    // A static body is kinematic in the library: moved by its node, it pushes what it meets.
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    // The type is switched before this point because the mass can be set only once the body is
    // dynamic. Going static clears the velocities, or the body would drift on by itself.
    if (dynamic) {
        updateMassAndMoment();
    } else {
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngularVelocity(body_, 0.0);
    }
}

float PhysicsBody::getMass() const { return static_cast<float>(cpBodyGetMass(body_)); }
float PhysicsBody::getMoment() const { return static_cast<float>(cpBodyGetMoment(body_)); }

Vec2 PhysicsBody::getVelocity() const {
    cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setVelocity(const Vec2& velocity) { cpBodySetVelocity(body_, cpv(velocity.x, velocity.y)); }

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(body_)); }

void PhysicsBody::setAngularVelocity(float radiansPerSecond) { cpBodySetAngularVelocity(body_, radiansPerSecond); }

Vec2 PhysicsBody::getPosition() const {
    cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The library angle is counter-clockwise radians, hence the sign: pi/2 gives -90.
float PhysicsBody::getRotation() const { return -static_cast<float>(cpBodyGetAngle(body_)) * 180.f / kPi; }

// ---- the node's side ----

void PhysicsBody::onEnter() { joinWorld(); }
void PhysicsBody::onExit() { leaveWorld(); }
void PhysicsBody::onRemoved() { leaveWorld(); }

// Needs an owner. The position is the anchor point carried through all ancestors, so movement of a
// parent shows up here as well.
PhysicsBody::Pose PhysicsBody::nodePose() const {
    const Node* node = getOwner();
    const Mat4 world = node->getNodeToWorldTransform();
    return {world.transformPoint(node->getAnchorPointInPoints()), axisAngle(world)};
}

void PhysicsBody::placeAt(const Pose& pose) {
    cpBodySetPosition(body_, cpv(pose.position.x, pose.position.y));
    cpBodySetAngle(body_, pose.angle);
    // Setting the pose leaves the bounding boxes in the space's index where they were; reindexing
    // lets queries find the shapes at the new place before the next step.
    if (cpSpace* space = cpBodyGetSpace(body_)) cpSpaceReindexShapesForBody(space, body_);
}

void PhysicsBody::joinWorld() {
    // Does nothing when already in a world, without an owner, or when no physics world is found
    // for the node.
    if (world_ || !getOwner()) return;
    PhysicsWorld* world = PhysicsWorld::forNode(getOwner());
    if (!world) return;
    world_ = world;
    cpSpaceAddBody(world->space(), body_);
    for (auto& shape : shapes_)
        for (cpShape* s : shape->libraryShapes())
            cpSpaceAddShape(world->space(), s);
    // Recording the pose on joining keeps movement made while off the stage from counting as
    // motion in the first step.
    lastNodePose_ = nodePose();
    placeAt(lastNodePose_);
    world->addBody(this);
}

void PhysicsBody::leaveWorld() {
    // The exit, removal and destructor paths can all come here for the same body; later calls end
    // at this line.
    if (!world_) return;
    cpSpace* space = world_->space();
    for (auto& shape : shapes_)
        for (cpShape* s : shape->libraryShapes())
            if (cpShapeGetSpace(s) == space) cpSpaceRemoveShape(space, s);
    if (cpBodyGetSpace(body_) == space) cpSpaceRemoveBody(space, body_);
    world_->removeBody(this);
    world_ = nullptr;
}

void PhysicsBody::beforeStep(float dt) {
    carriedVelocity_ = Vec2::ZERO;
    carriedAngularVelocity_ = 0.f;
    const Pose now = nodePose();
    const Vec2 moved = now.position - lastNodePose_.position;
    const float turned = wrapAngle(now.angle - lastNodePose_.angle);
    // Updated before the branches below, since afterStep places a static body at this pose
    // whichever branch was taken.
    lastNodePose_ = now;
    if (moved.length() <= kMoveEpsilon && std::fabs(turned) <= kTurnEpsilon) {
        if (!dynamic_) {
            cpBodySetVelocity(body_, cpvzero);
            cpBodySetAngularVelocity(body_, 0.0);
        }
        return;
    }
    if (moved.length() > kTeleportDistance || std::fabs(turned) > kTeleportAngle) {
        // The carried velocities stay zero here, so afterStep has nothing to subtract and the jump
        // adds no speed to the body.
        placeAt(now);
        return;
    }
    // Needs dt above zero. A node moved by 4 units in a step of 0.02 s gives 200 units per second,
    // which covers just those 4 units during the step.
    carriedVelocity_ = moved / dt;
    carriedAngularVelocity_ = turned / dt;
    if (dynamic_) {
        // Carried by its node on top of its own motion, so contacts see the true relative speed.
        cpBodySetVelocity(body_, cpvadd(cpBodyGetVelocity(body_), cpv(carriedVelocity_.x, carriedVelocity_.y)));
        cpBodySetAngularVelocity(body_, cpBodyGetAngularVelocity(body_) + carriedAngularVelocity_);
    } else {
        cpBodySetVelocity(body_, cpv(carriedVelocity_.x, carriedVelocity_.y));
        cpBodySetAngularVelocity(body_, carriedAngularVelocity_);
    }
}

void PhysicsBody::afterStep() {
    if (!dynamic_) {
        // Land exactly on the node's pose; a still node leaves the body still.
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngularVelocity(body_, 0.0);
        cpBodySetPosition(body_, cpv(lastNodePose_.position.x, lastNodePose_.position.y));
        cpBodySetAngle(body_, lastNodePose_.angle);
        return;
    }
    // Removes the share lent by beforeStep and keeps what contacts and forces did. With 50 of its
    // own and 200 carried, an undisturbed body steps at 250 and is back at 50 here.
    cpBodySetVelocity(body_, cpvsub(cpBodyGetVelocity(body_), cpv(carriedVelocity_.x, carriedVelocity_.y)));
    cpBodySetAngularVelocity(body_, cpBodyGetAngularVelocity(body_) - carriedAngularVelocity_);
    carriedVelocity_ = Vec2::ZERO;
    carriedAngularVelocity_ = 0.f;
    writeBackToNode();
    // Read again after the write, or the next beforeStep would take the body's own motion for
    // movement of the node and add it twice.
    lastNodePose_ = nodePose();
}

void PhysicsBody::writeBackToNode() {
    Node* node = getOwner();
    const Node* parent = node->getParent();
    const Mat4 parentWorld = parent ? parent->getNodeToWorldTransform() : Mat4::IDENTITY;
    const float bodyAngle = static_cast<float>(cpBodyGetAngle(body_));
    // Node rotation is clockwise degrees relative to the parent.
    const float rotation = (axisAngle(parentWorld) - bodyAngle) * 180.f / kPi;
    const float old = node->getRotation();
    // Takes the equivalent angle nearest the old one, so full turns are kept and the value does
    // not jump: old 350 and computed -5 give 355.
    node->setRotation(old + std::remainder(rotation - old, 360.f));

    // Must follow setRotation, because the node's transform read below depends on the rotation.
    // Both points are anchor positions in parent space, so adding their difference moves the
    // anchor onto the body's origin.
    const Vec2 wanted = parentWorld.inverted().transformPoint(getPosition());
    const Vec2 current = node->getNodeToParentTransform().transformPoint(node->getAnchorPointInPoints());
    node->setPosition(node->getPosition() + (wanted - current));
}

} // namespace engine
