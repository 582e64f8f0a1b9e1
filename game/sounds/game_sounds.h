#pragma once
// The game's sound bank: every clip synthesised in code (no audio assets ship), each with how
// far it carries through the house. Building is deterministic: the same bank, sample for
// sample, on every run and device.
#include "engine/audio/sound_bank.h"

namespace lh {

class GameSounds {
public:
    // Sample rate of every clip in the bank, Hz. Below the device rate: these sounds have
    // little above 11 kHz, and the bank builds twice as fast on a phone (the mixer resamples).
    static constexpr int kSampleRate = 22050;

    // Synthesises every clip.
    static SoundBank Build();
    // Makes Build the bank Audio plays from (before Audio::Init, so synthesis starts early);
    // calling it again does nothing.
    static void Install();
};

}  // namespace lh
