/*
 * Describes a collision shape and builds the Chipmunk shapes for it. The create functions check
 * the input and store the geometry with the offset applied, as a circle or as a list of polygon
 * pieces, so area and moment are known before any body exists. attach then makes one library shape
 * for a circle or one per piece, and detach removes and frees them while the geometry stays for
 * another attach. Material changes go through setMaterial, which updates the live library shapes
 * and, for a new density, the owner's mass.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonSplitter.h"

namespace engine {
namespace {

constexpr const char* kTag = "physics";

// Moment about the origin of a convex polygon of unit mass (either winding).
float unitMomentOfPolygon(const std::vector<Vec2>& v) {
    // Sums over the triangles between the origin and each edge. Clockwise corners flip the sign of
    // both sums, so the quotient is the same. A 2 by 2 square around the origin gives 32 / (6 * 8)
    // = 2/3.
    float numerator = 0.f, denominator = 0.f;
    for (size_t i = 0; i < v.size(); ++i) {
        Vec2 a = v[i], b = v[(i + 1) % v.size()];
        const float c = a.cross(b);
        numerator += c * (a.dot(a) + a.dot(b) + b.dot(b));
        denominator += c;
    }
    return denominator == 0.f ? 0.f : numerator / (6.f * denominator);
}

} // namespace

PhysicsShape::~PhysicsShape() { detach(); }

RefPtr<PhysicsShape> PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(size.width > 0.f) || !(size.height > 0.f)) {
        ELOGW(kTag, "box shape of size %gx%g refused", size.width, size.height);
        return nullptr;
    }
    RefPtr<PhysicsShape> shape(new PhysicsShape());
    shape->type_ = Type::Box;
    shape->material_ = material;
    shape->offset_ = offset;
    // Half sizes: the offset is the centre of the box, and the corners run counter-clockwise from
    // the lower left.
    const float w = size.width / 2, h = size.height / 2;
    shape->initPieces({{offset + Vec2{-w, -h}, offset + Vec2{w, -h}, offset + Vec2{w, h}, offset + Vec2{-w, h}}});
    return shape;
}

RefPtr<PhysicsShape> PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        ELOGW(kTag, "circle shape of radius %g refused", radius);
        return nullptr;
    }
    RefPtr<PhysicsShape> shape(new PhysicsShape());
    shape->type_ = Type::Circle;
    shape->material_ = material;
    shape->offset_ = offset;
    shape->radius_ = radius;
    shape->area_ = std::numbers::pi_v<float> * radius * radius;
    return shape;
}

RefPtr<PhysicsShape> PhysicsShape::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset) {
    if (!points || count <= 0) {
        ELOGW(kTag, "polygon shape without corners refused");
        return nullptr;
    }
    return createPolygon(std::vector<Vec2>(points, points + count), material, offset);
}

RefPtr<PhysicsShape> PhysicsShape::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                                 const Vec2& offset) {
    // The offset is added to the corners before splitting, so pieces, area and moment are all
    // relative to the body's origin.
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points)
        moved.push_back(p + offset);
    std::string error;
    auto pieces = PolygonSplitter::split(moved, &error);
    if (pieces.empty()) {
        ELOGW(kTag, "polygon shape of %zu corners refused: %s", points.size(), error.c_str());
        return nullptr;
    }
    // Several pieces still make one PhysicsShape; they share its material and are attached and
    // detached together.
    if (pieces.size() > 1)
        ELOGD(kTag, "concave polygon of %zu corners split into %zu pieces", points.size(), pieces.size());
    RefPtr<PhysicsShape> shape(new PhysicsShape());
    shape->type_ = Type::Polygon;
    shape->material_ = material;
    shape->offset_ = offset;
    shape->initPieces(std::move(pieces));
    return shape;
}

bool PhysicsShape::initPieces(std::vector<std::vector<Vec2>> pieces) {
    pieces_ = std::move(pieces);
    area_ = 0.f;
    // The absolute value makes the area independent of the winding of each piece.
    for (const auto& piece : pieces_)
        area_ += std::fabs(PolygonSplitter::doubleSignedArea(piece)) / 2.f;
    return true;
}

float PhysicsShape::momentForMass(float mass) const {
    // Half the squared radius for the disc itself plus the squared distance of its centre from the
    // body's origin: mass 1, radius 2 and offset (3, 0) give 2 + 9 = 11.
    if (type_ == Type::Circle) return mass * (radius_ * radius_ / 2.f + offset_.lengthSquared());
    if (area_ <= 0.f) return 0.f;
    float moment = 0.f;
    for (const auto& piece : pieces_) {
        // Mass is spread evenly over the area, so each piece gets its part of the total; the
        // offset is already in its corners.
        const float share = std::fabs(PolygonSplitter::doubleSignedArea(piece)) / 2.f / area_;
        moment += mass * share * unitMomentOfPolygon(piece);
    }
    return moment;
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    const bool densityChanged = material.density != material_.density;
    // Stored before the calls below, which read it. Without a body there are no library shapes to
    // update, and attach applies the material later.
    material_ = material;
    applyMaterial();
    if (densityChanged && body_) body_->updateMassAndMoment();
}

void PhysicsShape::setDensity(float density) {
    PhysicsMaterial m = material_;
    m.density = density;
    setMaterial(m);
}

void PhysicsShape::setRestitution(float restitution) {
    PhysicsMaterial m = material_;
    m.restitution = restitution;
    setMaterial(m);
}

void PhysicsShape::setFriction(float friction) {
    PhysicsMaterial m = material_;
    m.friction = friction;
    setMaterial(m);
}

void PhysicsShape::applyMaterial() {
    for (cpShape* s : shapes_) {
        // Chipmunk does not accept negative values here, so they are clamped to zero; material_
        // keeps the number as given.
        cpShapeSetElasticity(s, std::max(0.f, material_.restitution));
        cpShapeSetFriction(s, std::max(0.f, material_.friction));
    }
}

void PhysicsShape::attach(PhysicsBody* owner, cpBody* body) {
    // Frees library shapes from an earlier attach, which are bound to that body. Adding the new
    // ones to a space is left to the caller.
    detach();
    body_ = owner;
    if (type_ == Type::Circle) {
        shapes_.push_back(cpCircleShapeNew(body, radius_, cpv(offset_.x, offset_.y)));
    } else {
        for (const auto& piece : pieces_) {
            std::vector<cpVect> corners;
            corners.reserve(piece.size());
            for (Vec2 p : piece)
                corners.push_back(cpv(p.x, p.y));
            shapes_.push_back(
                cpPolyShapeNew(body, static_cast<int>(corners.size()), corners.data(), cpTransformIdentity, 0.0));
        }
    }
    // Every piece points back to this object, so a contact on any of them can be traced to the one
    // shape.
    for (cpShape* s : shapes_)
        cpShapeSetUserData(s, this);
    applyMaterial();
}

void PhysicsShape::detach() {
    for (cpShape* s : shapes_) {
        // A library shape must leave its space before it is freed, or the space would keep a
        // dangling pointer.
        if (cpSpace* space = cpShapeGetSpace(s)) cpSpaceRemoveShape(space, s);
        cpShapeFree(s);
    }
    // Clearing the list makes a repeated call do nothing, and the null body lets addShape accept
    // the shape again.
    shapes_.clear();
    body_ = nullptr;
}

} // namespace engine
