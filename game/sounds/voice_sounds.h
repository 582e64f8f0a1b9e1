#pragma once
// Recipes for the baby's voice: a glottal source shaped by moving formant filters. Each returns
// a raw mono buffer at `rate`; the bank trims and normalises.
#include "engine/audio/dsp.h"

namespace lh {

class VoiceSounds {
public:
    // "ma-ma": two nasal-onset syllables, the second higher and falling, as a call.
    static dsp::Buffer BabyCallMommy(float rate);
    // Three wailing breaths with vibrato and a rough edge, gasping in between.
    static dsp::Buffer BabyCrying(float rate);
    // Three short bursts of "ha-ha-ha" giggles, each higher than the last.
    static dsp::Buffer BabyLaughing(float rate);
};

}  // namespace lh
