#pragma once

namespace engine {

// Surface and mass of a shape. Density is mass per square unit (pixel²); the contact of two
// shapes multiplies their frictions and their restitutions.
struct PhysicsMaterial {
    float density = 0.f;
    float restitution = 0.f;
    float friction = 0.f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace engine
