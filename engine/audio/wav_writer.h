#pragma once
// RIFF/WAVE encoding of a clip: 16-bit PCM mono. Used to hand clips to the mixer and by the
// sound dump tool so a person can listen to the bank.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace lh {

class WavWriter {
public:
    // The whole file, header and samples, in memory.
    static std::vector<uint8_t> Encode(const Clip& clip);
    // Writes the file at `path`; false with a reason in `error` when it cannot.
    static bool Save(const Clip& clip, const std::string& path, std::string* error);
};

}  // namespace lh
