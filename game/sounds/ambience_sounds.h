#pragma once
// Recipes for the house's ambience beds: quiet sounds that loop under everything else. Each
// returns a raw mono buffer at `rate` whose end joins its start without a click.
#include "engine/audio/dsp.h"

namespace lh {

class AmbienceSounds {
public:
    // The fridge's compressor: a mains hum with its harmonics and a faint rattle.
    static dsp::Buffer FridgeHum(float rate);
    // A wall clock: tick and tock a second apart.
    static dsp::Buffer ClockTick(float rate);
    // Wind against the windows: slow gusts of filtered noise with a faint whistle.
    static dsp::Buffer Wind(float rate);
    // A television in the next room: muffled talking and a little music.
    static dsp::Buffer TvMurmur(float rate);
    // The red-light scene's bed: a low throb and a slowly beating drone.
    static dsp::Buffer RedLightDrone(float rate);
};

}  // namespace lh
