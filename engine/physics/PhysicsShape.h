#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace engine {

class PhysicsBody;

// A collision outline of a body, in the body's own coordinates (its origin is the node's
// anchor point), with its material. A concave polygon is split into convex pieces; one that
// cannot be used (too few corners, no area, crossing edges) is refused with a log line.
// Node scale does not scale shapes: they are sized in design units.
class PhysicsShape : public Ref {
public:
    enum class Type { Box, Circle, Polygon };

    // A box of `size` centred on `offset`.
    static RefPtr<PhysicsShape> createBox(const Size& size, const PhysicsMaterial& material = {},
                                          const Vec2& offset = Vec2::ZERO);
    static RefPtr<PhysicsShape> createCircle(float radius, const PhysicsMaterial& material = {},
                                             const Vec2& offset = Vec2::ZERO);
    // Corners in order (either winding), each moved by `offset`.
    static RefPtr<PhysicsShape> createPolygon(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                              const Vec2& offset = Vec2::ZERO);
    static RefPtr<PhysicsShape> createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                              const Vec2& offset = Vec2::ZERO);
    ~PhysicsShape() override;

    Type getType() const { return type_; }
    PhysicsBody* getBody() const { return body_; }
    const Vec2& getOffset() const { return offset_; }
    // Convex pieces, counter-clockwise, offset applied (one for a convex polygon or a box).
    const std::vector<std::vector<Vec2>>& getPieces() const { return pieces_; }
    float getRadius() const { return radius_; }

    const PhysicsMaterial& getMaterial() const { return material_; }
    // Changing the density updates the mass of the body when the shape adds to it.
    void setMaterial(const PhysicsMaterial& material);
    void setDensity(float density);
    void setRestitution(float restitution);
    void setFriction(float friction);

    float getArea() const { return area_; }
    float getMass() const { return area_ * material_.density; }
    // Moment of inertia about the body's origin for `mass` spread evenly over the shape.
    float momentForMass(float mass) const;

private:
    friend class PhysicsBody;
    PhysicsShape() = default;
    bool initPieces(std::vector<std::vector<Vec2>> pieces);
    // Makes the library's shapes on `body`; the body adds them to its space.
    void attach(PhysicsBody* owner, cpBody* body);
    void detach();
    const std::vector<cpShape*>& libraryShapes() const { return shapes_; }
    void applyMaterial();

    Type type_ = Type::Polygon;
    PhysicsMaterial material_;
    Vec2 offset_;
    float radius_ = 0.f;
    float area_ = 0.f;
    std::vector<std::vector<Vec2>> pieces_;
    PhysicsBody* body_ = nullptr;
    std::vector<cpShape*> shapes_;
};

} // namespace engine
