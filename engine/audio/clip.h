#pragma once
// One synthesised sound: mono signed 16-bit samples at `rate` Hz, with how it carries when it
// is played at a place in the world.
#include <cstdint>
#include <string>
#include <vector>

namespace lh {

struct Clip {
    std::string id;
    int rate = 0;
    std::vector<int16_t> samples;

    // Distance attenuation when played at a place (inverse distance, clamped): full loudness
    // within `referenceDistance` metres, falling off by `rolloff` beyond it, and no quieter
    // than at `maxDistance`. A clip played with no place ignores them.
    float referenceDistance = 1.0f;
    float maxDistance = 20.0f;
    float rolloff = 1.0f;
    // Plays over and over until stopped (ambience beds).
    bool loop = false;

    // Length in seconds; 0 for an empty clip.
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

}  // namespace lh
