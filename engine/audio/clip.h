#pragma once
// One synthesised sound: mono signed 16-bit samples at `rate` Hz.
#include <cstdint>
#include <string>
#include <vector>

namespace lh {

struct Clip {
    std::string id;
    int rate = 0;
    std::vector<int16_t> samples;

    // Length in seconds; 0 for an empty clip.
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

}  // namespace lh
