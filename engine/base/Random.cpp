#include "engine/base/Random.h"

#include <utility>

namespace engine {

Random& Random::shared() {
    static Random instance;
    return instance;
}

int Random::nextInt(int low, int high) {
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(generator_);
}

float Random::nextFloat() {
    // 24 random bits give every float in [0, 1) the same spacing.
    return static_cast<float>(generator_() >> 8) * (1.f / 16777216.f);
}

} // namespace engine
