/*
 * Builds emitter settings from the key-value map of a particle list. fromValueMap reads plain
 * numbers leniently, putting a fallback in place of missing or non-finite ones, but refuses the
 * whole list over a bad particle count, position type or blend factor. The picture's name is
 * resolved to a path against the list's own location, while inline picture data is only copied for
 * later decoding. effectiveEmissionRate supplies a rate when the list gives none.
 */
#include "engine/particles/ParticleDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/files/FileUtils.h"

namespace engine {
namespace {

// A value that is NaN or infinite is treated like a missing key, so neither can spread into the
// simulation's sums.
float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    const float v = it->second.asFloat();
    return std::isfinite(v) ? v : fallback;
}

// Each channel falls back on its own, so a colour with only its Red key set keeps the fallback for
// the other three.
Color4F color(const ValueMap& map, const std::string& prefix, float fallback) {
    return {number(map, (prefix + "Red").c_str(), fallback), number(map, (prefix + "Green").c_str(), fallback),
            number(map, (prefix + "Blue").c_str(), fallback), number(map, (prefix + "Alpha").c_str(), fallback)};
}

// A whole number within [low, high] under key (fallback when absent), or nothing with the
// reason in `why`: a conversion to an integer type is only made from a value that fits it.
std::optional<std::int64_t> wholeNumber(const ValueMap& map, const char* key, std::int64_t low, std::int64_t high,
                                        std::int64_t fallback, std::string& why) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    const Value& v = it->second;
    std::optional<std::int64_t> n;
    // Integers skip the double conversion and are checked against the range below. Other types
    // must be finite, whole and in range first: 1.0 is accepted as 1, while 1.5 leaves n empty and
    // ends as a failure.
    if (v.getType() == Value::Type::Integer) {
        n = v.asInt64();
    } else {
        const double d = v.asDouble();
        // Bounds checked as doubles before converting; both fit a double exactly here.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(low) && d <= static_cast<double>(high))
            n = static_cast<std::int64_t>(d);
    }
    if (!n || *n < low || *n > high) {
        why = std::string(key) + " " + v.asString() + " is not a whole number in " + std::to_string(low) + ".." +
              std::to_string(high);
        return std::nullopt;
    }
    return n;
}

// Keeps the trailing slash so that a name can be appended: "fx/fire.plist" gives "fx/", and a bare
// file name gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An absolute name is taken as it is. Otherwise a file beside the list wins over one of the same
// name on the search paths.
std::string resolveTexture(const std::string& name, const std::string& listPath) {
    if (name.empty()) return {};
    FileUtils* files = FileUtils::getInstance();
    if (FileUtils::isAbsolutePath(name)) return name;
    const std::string listFull = files->fullPathForFilename(listPath);
    const std::string besideList = folderOf(listFull.empty() ? listPath : listFull) + name;
    if (files->isFileExist(besideList)) return besideList;
    std::string found = files->fullPathForFilename(name);
    // When nothing is found the path beside the list is still returned, so a later load failure
    // can name the place where the picture was expected.
    return found.empty() ? besideList : found;
}

} // namespace

bool ParticleDefinition::fromValueMap(const ValueMap& map, const std::string& listPath, ParticleDefinition& out,
                                      std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (map.empty()) return fail("no settings");
    // Filled apart from out, so a refused list leaves the caller's definition unchanged.
    ParticleDefinition d;
    const float maxParticles = number(map, "maxParticles", 0.f);
    // The count is truncated to an int, so 0.5 would mean no particles and is refused, while 2.9
    // gives 2.
    if (!(maxParticles >= 1.f)) return fail("maxParticles missing or below 1");
    // The cap limits what ParticleSystem reserves up front and keeps the value within the range of
    // an int.
    d.maxParticles = static_cast<int>(std::min(maxParticles, 100000.f));
    d.duration = number(map, "duration", kDurationInfinity);
    // Every negative duration becomes the one endless value, because ParticleSystem::update tests
    // for it by equality.
    if (d.duration < 0.f) d.duration = kDurationInfinity;
    // Zero stands for "not given" and makes effectiveEmissionRate derive the rate, so negative
    // rates do the same.
    d.emissionRate = std::max(0.f, number(map, "emissionRate", 0.f));
    // Exactly 1 selects radius mode; any other number falls back to gravity mode.
    d.mode = number(map, "emitterType", 0.f) == 1.f ? Mode::Radius : Mode::Gravity;
    d.angle = number(map, "angle", 0.f);
    d.angleVariance = number(map, "angleVariance", 0.f);
    d.life = std::max(0.f, number(map, "particleLifespan", 1.f));
    d.lifeVariance = number(map, "particleLifespanVariance", 0.f);
    d.startSize = number(map, "startParticleSize", 16.f);
    d.startSizeVariance = number(map, "startParticleSizeVariance", 0.f);
    d.endSize = number(map, "finishParticleSize", kStartSizeEqualToEndSize);
    d.endSizeVariance = number(map, "finishParticleSizeVariance", 0.f);
    d.startColor = color(map, "startColor", 1.f);
    d.startColorVariance = color(map, "startColorVariance", 0.f);
    d.endColor = color(map, "finishColor", 1.f);
    d.endColorVariance = color(map, "finishColorVariance", 0.f);
    d.sourcePositionVariance = {number(map, "sourcePositionVariancex", 0.f),
                                number(map, "sourcePositionVariancey", 0.f)};
    d.startSpin = number(map, "rotationStart", 0.f);
    d.startSpinVariance = number(map, "rotationStartVariance", 0.f);
    d.endSpin = number(map, "rotationEnd", 0.f);
    d.endSpinVariance = number(map, "rotationEndVariance", 0.f);
    std::string why;
    const auto positionType = wholeNumber(map, "positionType", INT32_MIN, INT32_MAX, 0, why);
    const auto blendSource = wholeNumber(map, "blendFuncSource", 0, UINT32_MAX, 0x302, why);
    const auto blendDestination = wholeNumber(map, "blendFuncDestination", 0, UINT32_MAX, 0x303, why);
    // All three are parsed before this test, so when several are bad the reason names the last of
    // them.
    if (!positionType || !blendSource || !blendDestination) return fail(why);
    // Whole numbers other than 1 and 2, such as 7, count as Free.
    d.positionType = *positionType == 1   ? PositionType::Relative
                     : *positionType == 2 ? PositionType::Grouped
                                          : PositionType::Free;
    d.blend.src = static_cast<uint32_t>(*blendSource);
    d.blend.dst = static_cast<uint32_t>(*blendDestination);

    d.speed = number(map, "speed", 0.f);
    d.speedVariance = number(map, "speedVariance", 0.f);
    d.gravity = {number(map, "gravityx", 0.f), number(map, "gravityy", 0.f)};
    d.radialAccel = number(map, "radialAcceleration", 0.f);
    d.radialAccelVariance = number(map, "radialAccelVariance", 0.f);
    d.tangentialAccel = number(map, "tangentialAcceleration", 0.f);
    d.tangentialAccelVariance = number(map, "tangentialAccelVariance", 0.f);

    d.maxRadius = number(map, "maxRadius", 0.f);
    d.maxRadiusVariance = number(map, "maxRadiusVariance", 0.f);
    d.minRadius = number(map, "minRadius", 0.f);
    d.minRadiusVariance = number(map, "minRadiusVariance", 0.f);
    d.rotatePerSecond = number(map, "rotatePerSecond", 0.f);
    d.rotatePerSecondVariance = number(map, "rotatePerSecondVariance", 0.f);

    // Both picture sources are kept when both are present; ParticleSystem::loadTexture tries the
    // path first.
    if (auto it = map.find("textureFileName"); it != map.end())
        d.texturePath = resolveTexture(it->second.asString(), listPath);
    if (auto it = map.find("textureImageData"); it != map.end()) d.textureImageData = it->second.asString();
    out = std::move(d);
    return true;
}

// The derived rate refills the pool once per lifetime: 100 particles living 2 seconds give 50 per
// second. With no lifetime to divide by, it is the full count 60 times a second, here 6000.
float ParticleDefinition::effectiveEmissionRate() const {
    if (emissionRate > 0.f) return emissionRate;
    return life > 0.f ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles) * 60.f;
}

} // namespace engine
