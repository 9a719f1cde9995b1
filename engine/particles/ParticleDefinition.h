#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// The settings of a particle emitter, read from a particle list: an XML property list whose
// root dictionary holds these keys (numbers as <real> or <integer>; a missing key takes the
// default in brackets). Angles are degrees, counter-clockwise from +x; times are seconds;
// lengths design units; colours 0..1. Each "…Variance" key is the ± range of a uniform random
// spread around its value.
//
//   maxParticles                       particles alive at most (required, > 0)
//   duration                           seconds of emission, −1 for endless [−1]
//   emissionRate                       particles per second [maxParticles / particleLifespan]
//   emitterType                        0 gravity, 1 radius [0]
//   angle, angleVariance               direction of emission [0, 0]
//   particleLifespan, …Variance        life of one particle [1, 0]
//   startParticleSize, …Variance       side of a particle at birth [16, 0]
//   finishParticleSize, …Variance      side at death; −1 keeps the start size [−1, 0]
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha       [1 / 0]
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha     [1 / 0]
//   sourcePositionVariancex/y          spread of the birth place around the emitter [0, 0]
//   rotationStart/End, …Variance       spin of the picture, degrees clockwise [0]
//   positionType                       0 free: particles stay where they were born when the
//                                      emitter moves; 1 relative: they follow the emitter's
//                                      parent; 2 grouped: they move with the emitter [0]
//   blendFuncSource/Destination        GL blend factors [770 (source alpha), 771]; the
//                                      colours are premultiplied, so source alpha is drawn as one
//                                      (positionType and the blend factors must be whole numbers
//                                      in the range of their type, or the list is unusable)
//   textureFileName                    picture, relative to the list's folder (then the search
//                                      paths); a missing picture draws plain squares
//   textureImageData                   the picture inline: base64 of a gzip'd PNG (a <string>, or
//                                      <data> holding the gzip'd bytes), used when
//                                      textureFileName is absent or cannot be loaded
// Gravity mode (emitterType 0):
//   speed, speedVariance               [0, 0]
//   gravityx, gravityy                 acceleration of every particle [0, 0]
//   radialAcceleration, …Variance      away from the emitter [0, 0]
//   tangentialAcceleration, …Variance  around the emitter, counter-clockwise [0, 0]
// Radius mode (emitterType 1): particles circle the emitter, from maxRadius to minRadius
//   maxRadius, maxRadiusVariance, minRadius, minRadiusVariance                   [0]
//   rotatePerSecond, rotatePerSecondVariance     degrees per second, counter-clockwise [0]
struct ParticleDefinition {
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kStartSizeEqualToEndSize = -1.f;

    int maxParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0.f; // 0: maxParticles / life
    Mode mode = Mode::Gravity;
    float angle = 0.f, angleVariance = 0.f;
    float life = 1.f, lifeVariance = 0.f;
    float startSize = 16.f, startSizeVariance = 0.f;
    float endSize = kStartSizeEqualToEndSize, endSizeVariance = 0.f;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePositionVariance;
    float startSpin = 0.f, startSpinVariance = 0.f;
    float endSpin = 0.f, endSpinVariance = 0.f;
    PositionType positionType = PositionType::Free;
    BlendFunc blend{0x302, 0x303};

    float speed = 0.f, speedVariance = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;

    float maxRadius = 0.f, maxRadiusVariance = 0.f;
    float minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;

    // The picture: a full path (empty when none), and/or the inline data as written.
    std::string texturePath;
    std::string textureImageData;

    // Reads the dictionary of the list at `listPath` (which places textureFileName). False,
    // with `error` set, when it cannot make an emitter.
    static bool fromValueMap(const ValueMap& map, const std::string& listPath, ParticleDefinition& out,
                             std::string* error);
    // Emission per second as the emitter uses it.
    float effectiveEmissionRate() const;
};

} // namespace engine
