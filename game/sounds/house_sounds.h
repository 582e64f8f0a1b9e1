#pragma once
// Recipes for the everyday sounds of the house: handling items, doors, footsteps and the
// baby's digestion. Each returns a raw mono buffer at `rate`; the bank trims and normalises.
#include "engine/audio/dsp.h"

namespace lh {

class HouseSounds {
public:
    // A soft pop of a grabbed item over a short cloth rustle.
    static dsp::Buffer PickingItem(float rate);
    // The latch lets go, then the hinge creaks with rising pitch as the door swings.
    static dsp::Buffer DoorOpen(float rate);
    // The latch strikes and the door slab thuds into its frame.
    static dsp::Buffer DoorClose(float rate);
    // A heel-and-toe thud on a wooden floor; `variant` 0..n changes pitch, tone and grain.
    static dsp::Buffer Footstep(float rate, int variant);
    // A low, buzzy, wobbling raspberry.
    static dsp::Buffer Fart(float rate);

private:
    // A short metallic latch click mixed into `out` at `at` seconds.
    static void AddLatchClick(dsp::Buffer& out, float rate, float at, float gain, uint32_t seed);
};

}  // namespace lh
