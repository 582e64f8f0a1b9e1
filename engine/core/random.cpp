/*
 * Draws from one shared Mersenne Twister, so results after a seed depend on the order of all
 * calls.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace lh {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x6c756c6c61627921ULL);
    return engine;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // The distribution excludes its upper bound, so that bound moves one float up to make max
    // reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, INFINITY));
    const float v = d(Engine());
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

}  // namespace lh
