#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of the engine and the game; tests seed it for repeatable runs.
class Random {
public:
    static Random& shared();

    void seed(uint32_t value) { generator_.seed(value); }
    // Uniform integer in [low, high], both included.
    int nextInt(int low, int high);
    // Uniform float in [0, 1).
    float nextFloat();
    // Uniform float in [low, high).
    float nextFloat(float low, float high) { return low + (high - low) * nextFloat(); }
    // Uniform float in [-1, 1), as particle variances use it.
    float nextMinus1To1() { return nextFloat(-1.f, 1.f); }

private:
    std::mt19937 generator_{5489u};
};

} // namespace engine
