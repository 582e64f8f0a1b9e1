#pragma once
// Uniform random numbers for the game, seedable (--seed N) so runs can be repeated.
#include <cstdint>

namespace lh {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform float in the closed range [min, max].
    static float Range(float min, float max);
    // Uniform int in the half-open range [min, max); min when the range is empty.
    static int Range(int min, int max);
};

}  // namespace lh
