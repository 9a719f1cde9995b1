/*
 * Simulates and draws the particles of one emitter. Setup takes a ParticleDefinition, read from a
 * list file or passed in, and derives the blend, emission rate and texture from it. Each update
 * moves the live particles first, then emits new ones up to the maximum, and stops emitting when
 * the duration is over. Particles are stored in the emitter's own space together with the
 * reference point at their birth; drawing turns the emitter's movement since then into an offset
 * and sends all of them as one batch of quads.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/EmbeddedImageData.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "particles";
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;
constexpr uint32_t kGLSrcAlpha = 0x302;
constexpr uint32_t kGLOne = 1;

// Value 90 with variance 10 gives 80 to 100. A number is drawn even when the variance is 0, so
// setting a variance to zero does not shift the later draws of a seeded run.
float spread(float value, float variance) { return value + variance * Random::shared().nextMinus1To1(); }

// Braces evaluate left to right, which fixes the draw order as red, green, blue, alpha.
Color4F spreadColor(const Color4F& c, const Color4F& v) {
    return {std::clamp(spread(c.r, v.r), 0.f, 1.f), std::clamp(spread(c.g, v.g), 0.f, 1.f),
            std::clamp(spread(c.b, v.b), 0.f, 1.f), std::clamp(spread(c.a, v.a), 0.f, 1.f)};
}

// Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }

// The linear part only: turns vectors between spaces.
Mat4 withoutTranslation(Mat4 m) {
    // These three elements hold the translation; with them at zero, transformPoint turns and
    // scales but does not shift.
    m.m[12] = m.m[13] = m.m[14] = 0.f;
    return m;
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& listFile) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithFile(listFile)) {
        // A bad list still gives a node: it emits nothing.
        system->initWithDefinition(ParticleDefinition{});
    }
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    system->initWithDefinition(definition);
    return system;
}

bool ParticleSystem::initWithFile(const std::string& listFile) {
    const ValueMap map = FileUtils::getInstance()->getValueMapFromFile(listFile);
    ParticleDefinition definition;
    std::string error;
    // An empty map is refused in here as well, with its own reason for the log line.
    if (!ParticleDefinition::fromValueMap(map, listFile, definition, &error)) {
        ELOGE(kTag, "particle list \"%s\" unusable (%s); the emitter stays empty", listFile.c_str(), error.c_str());
        return false;
    }
    return initWithDefinition(definition);
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition) {
    if (!Node::init()) return false;
    definition_ = definition;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    blend_ = definition_.blend;
    // Colours and textures are premultiplied: "source alpha" is already in them.
    if (blend_.src == kGLSrcAlpha) blend_.src = kGLOne;
    // A definition without particles gets rate 0 even if it names a rate. This is the state create
    // gives to a node whose list was unusable.
    emissionRate_ = definition_.maxParticles > 0 ? definition_.effectiveEmissionRate() : 0.f;
    // update never emits beyond this count, so the vector does not have to grow while the emitter
    // runs.
    particles_.reserve(static_cast<size_t>(std::max(0, definition_.maxParticles)));
    loadTexture();
    active_ = definition_.maxParticles > 0;
    scheduleUpdate();
    return true;
}

// Tries the file, then the inline data, and returns at the first texture made. With neither,
// texture_ stays unset and the particles are drawn as plain squares.
void ParticleSystem::loadTexture() {
    if (!definition_.texturePath.empty()) {
        texture_ = TextureCache::getInstance()->addImage(definition_.texturePath);
        if (texture_) return;
    }
    if (!definition_.textureImageData.empty()) {
        std::string error;
        std::vector<uint8_t> bytes = EmbeddedImageData::decode(definition_.textureImageData, &error);
        RefPtr<Image> image =
            bytes.empty() ? nullptr : Image::createFromMemory(bytes.data(), bytes.size(), "textureImageData");
        if (image) {
            texture_ = Texture2D::createWithImage(image);
            if (texture_) return;
        }
        // An empty error here means that the bytes decoded but did not make an image or texture.
        ELOGW(kTag, "particle textureImageData unusable (%s)", error.empty() ? "not a picture" : error.c_str());
    }
    // An emitter with no particles draws nothing, so the missing picture is not worth a warning.
    if (definition_.maxParticles > 0)
        ELOGW(kTag, "particle emitter without a picture (\"%s\"); drawing plain squares",
              definition_.texturePath.c_str());
}

// A rate that was derived from the count must follow it: 200 particles living 4 seconds give 50
// per second. A rate given by the definition stays as it is, and is taken up here if setup had put
// it at 0 for want of particles.
void ParticleSystem::setTotalParticles(int count) {
    count = std::max(0, count);
    if (definition_.emissionRate <= 0.f && definition_.life > 0.f)
        emissionRate_ = static_cast<float>(count) / definition_.life;
    else if (definition_.maxParticles == 0)
        emissionRate_ = definition_.effectiveEmissionRate();
    definition_.maxParticles = count;
    // Shrinking drops the surplus from the end of the vector at once, without waiting for those
    // particles to die.
    if (particles_.size() > static_cast<size_t>(count)) particles_.resize(static_cast<size_t>(count));
    particles_.reserve(static_cast<size_t>(count));
}

// Ends emission only; live particles go on moving in update until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = definition_.duration;
    emitCounter_ = 0.f;
}

// Restarts from nothing: unlike stopSystem it also removes the live particles, and emission begins
// again if the count allows any.
void ParticleSystem::resetSystem() {
    active_ = definition_.maxParticles > 0;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

// The emitter's place in the space its particles hold on to: world space for Free, the parent's
// space for Relative. emitOne stores it per particle and driftFrame takes it again at draw time,
// so both must use the same space. Grouped particles need no reference.
Vec2 ParticleSystem::referencePoint() const {
    switch (definition_.positionType) {
    case ParticleDefinition::PositionType::Free:
        return convertToWorldSpace(getAnchorPointInPoints());
    case ParticleDefinition::PositionType::Relative:
        return getPosition();
    case ParticleDefinition::PositionType::Grouped:
        break;
    }
    return Vec2::ZERO;
}

// Computed once per draw and shared by all particles, since the emitter does not move between
// them. The matrix must start from the same space as referencePoint: world for Free, parent for
// Relative.
ParticleSystem::DriftFrame ParticleSystem::driftFrame() const {
    DriftFrame frame;
    switch (definition_.positionType) {
    case ParticleDefinition::PositionType::Free:
        frame.none = false;
        frame.toEmitter = withoutTranslation(getWorldToNodeTransform());
        break;
    case ParticleDefinition::PositionType::Relative:
        frame.none = false;
        frame.toEmitter = withoutTranslation(getParentToNodeTransform());
        break;
    case ParticleDefinition::PositionType::Grouped:
        break;
    }
    if (!frame.none) frame.reference = referencePoint();
    return frame;
}

Vec2 ParticleSystem::drawnPosition(const Particle& p, const DriftFrame& frame) const {
    if (frame.none) return p.position;
    // The difference of two places is a vector, so the matrix carries no translation. If a Free
    // emitter without rotation or scale moves from x = 100 to x = 130, the offset is -30 and the
    // particle stays put in the world.
    return p.position + frame.toEmitter.transformPoint(p.birthPlace - frame.reference);
}

// An index past the end gives the zero point. The frame is computed anew on each call.
Vec2 ParticleSystem::getParticlePosition(size_t index) const {
    if (index >= particles_.size()) return Vec2::ZERO;
    return drawnPosition(particles_[index], driftFrame());
}

void ParticleSystem::emitOne() {
    const ParticleDefinition& d = definition_;
    Particle p;
    // The order of the random draws is part of a seeded run's result: keep it.
    const float life = std::max(0.f, spread(d.life, d.lifeVariance));
    p.timeToLive = life;
    const Vec2 origin = getAnchorPointInPoints();
    p.position = Vec2(spread(0.f, d.sourcePositionVariance.x), spread(0.f, d.sourcePositionVariance.y));
    p.birthPlace = referencePoint();
    const Color4F start = spreadColor(d.startColor, d.startColorVariance);
    const Color4F end = spreadColor(d.endColor, d.endColorVariance);
    // Turns start-to-end differences into rates: size 16 to 0 over 2 seconds changes by -8 per
    // second. A particle with zero life gets zero rates instead of a division by zero, and the
    // next moveParticles removes it.
    const float perSecond = life > 0.f ? 1.f / life : 0.f;
    p.color = start;
    p.colorPerSecond = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                        (end.a - start.a) * perSecond};
    const float startSize = std::max(0.f, spread(d.startSize, d.startSizeVariance));
    p.size = startSize;
    // Without an end size no number is drawn and sizePerSecond is not set, so the start size
    // stays.
    if (d.endSize != ParticleDefinition::kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.f, spread(d.endSize, d.endSizeVariance));
        p.sizePerSecond = (endSize - startSize) * perSecond;
    }
    const float startSpin = spread(d.startSpin, d.startSpinVariance);
    const float endSpin = spread(d.endSpin, d.endSpinVariance);
    p.rotation = startSpin;
    p.rotationPerSecond = (endSpin - startSpin) * perSecond;

    const float angle = spread(d.angle, d.angleVariance) * kDegrees;
    if (d.mode == ParticleDefinition::Mode::Gravity) {
        const float speed = spread(d.speed, d.speedVariance);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = spread(d.radialAccel, d.radialAccelVariance);
        p.tangentialAccel = spread(d.tangentialAccel, d.tangentialAccelVariance);
    } else {
        // The circle shrinks or grows from maxRadius at birth to minRadius at death, whichever of
        // the two is larger.
        const float startRadius = spread(d.maxRadius, d.maxRadiusVariance);
        const float endRadius = spread(d.minRadius, d.minRadiusVariance);
        p.angle = angle;
        p.radius = startRadius;
        p.radiusPerSecond = (endRadius - startRadius) * perSecond;
        p.anglePerSecond = spread(d.rotatePerSecond, d.rotatePerSecondVariance) * kDegrees;
        // Replaces the position drawn from sourcePositionVariance, which has no effect in radius
        // mode although its random numbers are still used up.
        p.position = Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    // Both modes have worked around zero until here; the anchor point makes it a position in the
    // node's space.
    p.position += origin;
    particles_.push_back(p);
}

// Ages and moves each particle by one step. Colour, size and spin change linearly at the rates set
// by emitOne; colours are not limited here but when drawn.
void ParticleSystem::moveParticles(float dt) {
    const Vec2 origin = getAnchorPointInPoints();
    const bool gravityMode = definition_.mode == ParticleDefinition::Mode::Gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // Order among particles does not matter: swap the last one in.
            p = particles_.back();
            particles_.pop_back();
            // The index stays where it is, because the particle swapped in has not been moved yet
            // in this pass.
            continue;
        }
        if (gravityMode) {
            const Vec2 offset = p.position - origin;
            const float distance = offset.length();
            // A particle exactly on the origin has no direction, so it gets neither radial nor
            // tangential pull instead of a division by zero.
            const Vec2 radial = distance > 0.f ? offset / distance : Vec2::ZERO;
            // The radial direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            // Velocity changes before position, so the new speed already counts in this step.
            p.velocity += (definition_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.anglePerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            p.position = origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.colorPerSecond.r * dt;
        p.color.g += p.colorPerSecond.g * dt;
        p.color.b += p.colorPerSecond.b * dt;
        p.color.a += p.colorPerSecond.a * dt;
        p.size = std::max(0.f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        ++i;
    }
}

void ParticleSystem::update(float dt) {
    // Written this way round so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.f)) return;
    // Moving before emitting lets dead particles free their places for new ones, and new ones are
    // not aged by the step they were born in.
    moveParticles(dt);
    if (active_) {
        const size_t capacity = static_cast<size_t>(std::max(0, definition_.maxParticles));
        if (emissionRate_ > 0.f) {
            const float interval = 1.f / emissionRate_;
            emitCounter_ += dt;
            // Subtracting the interval keeps the remainder for the next step: at 50 per second the
            // interval is 0.02, so a step of 0.05 emits 2 and carries about 0.01 over.
            while (emitCounter_ >= interval && particles_.size() < capacity) {
                emitOne();
                emitCounter_ -= interval;
            }
            // A full pool does not save up a burst for later.
            emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // The endless value is -1, which any elapsed time exceeds, so it has to be excluded before
        // the comparison.
        if (definition_.duration != ParticleDefinition::kDurationInfinity && elapsed_ >= definition_.duration)
            stopSystem();
    }
    // Comes last because leaving the parent can release the final reference to this emitter.
    if (isFinished() && autoRemoveOnFinish_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (particles_.empty()) return;
    uint8_t tint[4];
    Renderer::nodeColor(*this, tint);
    const float tintScale[4] = {tint[0] / 255.f, tint[1] / 255.f, tint[2] / 255.f, tint[3] / 255.f};
    const DriftFrame frame = driftFrame();
    quads_.resize(particles_.size() * 4);
    Vertex* v = quads_.data();
    for (const Particle& p : particles_) {
        const Vec2 center = drawnPosition(p, frame);
        const float half = p.size / 2.f;
        // Clockwise degrees, like nodes.
        const float c = std::cos(p.rotation * kDegrees), s = std::sin(p.rotation * kDegrees);
        // The half axes of the turned square. At 90 degrees c = 0 and s = 1, so right points down,
        // which is a clockwise turn.
        const Vec2 right = Vec2(c, -s) * half, up = Vec2(s, c) * half;
        // Bottom left, bottom right, top left, top right; kU and kV below follow the same order.
        const Vec2 corners[4] = {center - right - up, center + right - up, center - right + up, center + right + up};
        static constexpr float kU[4] = {0.f, 1.f, 0.f, 1.f};
        static constexpr float kV[4] = {1.f, 1.f, 0.f, 0.f}; // picture rows run top-down
        const float alpha = std::clamp(p.color.a, 0.f, 1.f);
        // Colour is multiplied by the particle's alpha to match the premultiplied blend. Pure red
        // at alpha 0.5 with a white, opaque tint gives r = 128 and a = 128.
        const uint8_t r = channel(p.color.r * alpha * tintScale[0]);
        const uint8_t g = channel(p.color.g * alpha * tintScale[1]);
        const uint8_t b = channel(p.color.b * alpha * tintScale[2]);
        const uint8_t a = channel(alpha * tintScale[3]);
        for (int k = 0; k < 4; ++k, ++v) {
            v->x = corners[k].x;
            v->y = corners[k].y;
            v->z = 0.f;
            v->u = kU[k];
            v->v = kV[k];
            v->r = r, v->g = g, v->b = b, v->a = a;
        }
    }
    // The last argument counts quads, not vertices: one per particle, with four entries each in
    // quads_.
    renderer.drawQuads({nullptr, texture_.get(), blend_}, transform, quads_.data(), particles_.size());
}

} // namespace engine
