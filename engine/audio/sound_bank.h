#pragma once
// Every sound of the game, synthesised in code when the bank is built (no audio assets ship).
// Building is deterministic: the same bank, sample for sample, on every run and device.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace lh {

class SoundBank {
public:
    // Sample rate of every clip in the bank, Hz. Half the device rate: these sounds have
    // little above 11 kHz, and the bank builds twice as fast on a phone (the mixer resamples).
    static constexpr int kSampleRate = 22050;
    // Footstep clips are "footstep0" .. "footstep<kFootstepCount-1>".
    static constexpr int kFootstepCount = 3;

    // Synthesises every clip.
    SoundBank();

    // The clip named `id`, or nullptr when there is none.
    const Clip* Find(std::string_view id) const;
    // The ids of every clip, in bank order.
    std::vector<std::string> ids() const;
    const std::vector<Clip>& clips() const { return clips_; }

    // The footstep id for `variant` (wrapped into range).
    static std::string FootstepId(int variant);

private:
    std::vector<Clip> clips_;
};

}  // namespace lh
