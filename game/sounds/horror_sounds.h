#pragma once
// Recipes for the supernatural events: drone, sting, jump scare and the magic wand's zap.
// Each returns a raw mono buffer at `rate`; the bank trims and normalises.
#include "engine/audio/dsp.h"

namespace lh {

class HorrorSounds {
public:
    // Detuned low sines beating against each other, a thin whistle and wind, swelling slowly.
    static dsp::Buffer SuperNatural(float rate);
    // A sharp dissonant orchestral-style stab over a low boom.
    static dsp::Buffer HorrorAlerted(float rate);
    // A loud burst of noise with a screech on top and a hit underneath.
    static dsp::Buffer ScarySurprise(float rate);
    // A laser zap: a fast falling pitch sweep rich in harmonics, with a short echo.
    static dsp::Buffer Laser(float rate);
};

}  // namespace lh
