#pragma once
// The one shared, seedable random generator of the game. Every draw in the
// game goes through it, so a fixed seed replays a whole session.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

private:
    static std::mt19937& Engine();
};

} // namespace engine
