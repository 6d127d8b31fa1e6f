#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Draw in 64 bits so that the width of any int range fits.
    std::uniform_int_distribution<int64_t> dist(minInclusive, int64_t(maxExclusive) - 1);
    return int(dist(Engine()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

} // namespace engine
