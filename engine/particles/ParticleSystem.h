#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// An emitter node: particles born at its origin (within the position variance), moved each
// frame and drawn as textured quads under the node's transform, so a negative x scale
// mirrors them. It emits while on the stage, also when hidden. A list that cannot be read
// gives an emitter that never emits (with a log line), so callers need no special case.
// Random spreads come from Random::shared(): seed it for repeatable runs.
class ParticleSystem : public Node {
public:
    // From a particle list (see ParticleDefinition for the format).
    static RefPtr<ParticleSystem> create(const std::string& listFile);
    static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& definition);

    const ParticleDefinition& getDefinition() const { return definition_; }

    void setTexture(RefPtr<Texture2D> texture) { texture_ = std::move(texture); }
    Texture2D* getTexture() const { return texture_.get(); }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    // Resizes the pool; the emission rate keeps its ratio to the count unless the list set one.
    void setTotalParticles(int count);
    int getTotalParticles() const { return definition_.maxParticles; }
    void setPosVar(const Vec2& variance) { definition_.sourcePositionVariance = variance; }
    const Vec2& getPosVar() const { return definition_.sourcePositionVariance; }
    void setStartSize(float size) { definition_.startSize = size; }
    void setStartSizeVar(float variance) { definition_.startSizeVariance = variance; }
    void setEndSize(float size) { definition_.endSize = size; }
    void setEndSizeVar(float variance) { definition_.endSizeVariance = variance; }
    void setDuration(float seconds) { definition_.duration = seconds; }
    void setPositionType(ParticleDefinition::PositionType type) { definition_.positionType = type; }

    // Removes the emitter from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Stops emitting; living particles run out their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();
    bool isActive() const { return active_; }
    // Stopped, with no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    size_t getParticleCount() const { return particles_.size(); }
    // Where particle `index` is drawn, in the emitter's own space (free and relative particles
    // stay behind when the emitter moves).
    Vec2 getParticlePosition(size_t index) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystem() = default;
    bool initWithDefinition(const ParticleDefinition& definition);
    bool initWithFile(const std::string& listFile);

private:
    struct Particle {
        Vec2 position;   // emitter space, from the origin at birth
        Vec2 birthPlace; // reference point at birth, in the space of the position type
        Color4F color, colorPerSecond;
        float size = 0.f, sizePerSecond = 0.f;
        float rotation = 0.f, rotationPerSecond = 0.f;
        float timeToLive = 0.f;
        // Gravity mode
        Vec2 velocity;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // Radius mode
        float angle = 0.f, anglePerSecond = 0.f, radius = 0.f, radiusPerSecond = 0.f;
    };

    void loadTexture();
    void emitOne();
    void moveParticles(float dt);
    // The point particles remember at birth: world, parent or own space by position type.
    Vec2 referencePoint() const;
    // How far the emitter moved since a particle's birth is measured against this.
    struct DriftFrame {
        bool none = true;
        Vec2 reference;
        Mat4 toEmitter; // the reference space to emitter space
    };
    DriftFrame driftFrame() const;
    Vec2 drawnPosition(const Particle& particle, const DriftFrame& frame) const;

    ParticleDefinition definition_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    std::vector<Particle> particles_;
    std::vector<Vertex> quads_;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    float emissionRate_ = 0.f;
};

} // namespace engine
