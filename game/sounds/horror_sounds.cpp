/*
 * Renders four one-shot effects sample by sample, each a sum of layers shaped by envelopes of the
 * time t. Oscillators, noise and filters are local and the noise seeds fixed, so calls share no
 * state and the same rate gives the same samples. Filters that move are retuned once per 32
 * samples, while swept pitches go to the oscillators at each sample. The overall level is free,
 * because the bank scales the peak afterwards; what matters here is the balance between layers.
 */
#include "game/sounds/horror_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lh {

using namespace dsp;

namespace {

// At 22050 Hz this is one update per 1.45 ms. Only the drone reads it: the sting and the jump
// scare have their own literal 32, so a change here leaves them as they are.
constexpr size_t kControlSamples = 32;  // slow modulations are updated this often, samples

// The drone: partials (Hz, gain); pairs a fraction of a hertz apart beat slowly.
constexpr float kDroneSeconds = 5.0f;
// The first pair differs by 0.37 Hz and beats about every 2.7 s; the second differs by 0.7 Hz and
// beats about every 1.4 s.
constexpr float kDronePartials[][2] = {{55.0f, 1.0f},  {55.37f, 0.9f}, {82.2f, 0.55f},
                                       {82.9f, 0.5f},  {110.6f, 0.4f}, {164.1f, 0.2f},
                                       {233.3f, 0.12f}};
constexpr float kDroneWhistleHz = 880.0f;
constexpr float kDroneSwellSeconds = 3.2f;  // time to full loudness
constexpr float kDroneFadeSeconds = 0.9f;   // fade at the end
constexpr float kDroneWindHz = 520.0f;

// The sting: a cluster of clashing notes (Hz): minor seconds and a tritone.
constexpr float kStingSeconds = 2.0f;
constexpr float kStingNotes[] = {146.8f, 155.6f, 207.7f, 293.7f, 311.1f, 415.3f};
constexpr float kStingDetune = 0.004f;  // the two voices of each note, fraction apart
constexpr float kStingDecaySeconds = 0.5f;
constexpr float kStingBrightHz = 6500.0f;  // low-pass at the hit...
constexpr float kStingDarkHz = 1400.0f;    // ...closing to this
constexpr float kStingBoomHz = 46.0f;

// The jump scare.
constexpr float kScareSeconds = 1.6f;
constexpr float kScareScreechHz[] = {1250.0f, 1330.0f, 1410.0f};
constexpr float kScareVibratoHz = 11.0f;
constexpr float kScareDrive = 1.8f;  // soft saturation makes the burst dense and loud

// The zap.
constexpr float kLaserSeconds = 0.7f;
constexpr float kLaserTopHz = 2750.0f;
constexpr float kLaserBottomHz = 150.0f;
constexpr float kLaserSweepSeconds = 0.09f;  // time constant of the falling sweep
constexpr float kLaserEchoSeconds = 0.012f;

}  // namespace

Buffer HorrorSounds::SuperNatural(float rate) {
    Buffer out = Silence(rate, kDroneSeconds);
    constexpr int kPartials = sizeof(kDronePartials) / sizeof(kDronePartials[0]);
    std::vector<Phasor> partial;
    // One phasor per table row in the same order, since the mixing loop pairs partial[k] with the
    // gain in row k.
    for (int k = 0; k < kPartials; ++k) partial.emplace_back(rate, kDronePartials[k][0], 0.1f * k);
    Osc whistle(rate), whistle2(rate);
    Noise noise(0x5e7a);
    Biquad wind;
    // Slow movements (drift, tremolo, swell) are taken once per control block.
    float drift = 0, tremolo = 0, swell = 0, whistleIn = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % kControlSamples == 0) {
            // The wind's centre starts at 520 Hz, peaks at 800 Hz near 1.9 s and has sunk to about
            // 290 Hz when the clip ends.
            wind.BandPass(rate, kDroneWindHz + 280 * SineOfPhase(0.13f * t), 3);
            drift = 8 * SineOfPhase(0.21f * t) + 3 * SineOfPhase(0.57f * t);
            tremolo = 0.6f + 0.4f * SineOfPhase(4.3f * t);
            whistleIn = std::clamp((t - 1.0f) / 2.0f, 0.0f, 1.0f);
            const float u = std::clamp(t / kDroneSwellSeconds, 0.0f, 1.0f);
            // A smoothstep rise times a closing ramp: at t = 1.6, u is 0.5 and the rise is 0.5.
            // The ramp stays at 1 until 4.1 s, then falls towards 0 at 5 s, so the drone doesn't
            // stop abruptly.
            swell = u * u * (3 - 2 * u) *
                    std::clamp((kDroneSeconds - t) / kDroneFadeSeconds, 0.0f, 1.0f) *
                    (0.85f + 0.15f * SineOfPhase(0.25f * t));
        }
        float low = 0;
        for (int k = 0; k < kPartials; ++k) low += kDronePartials[k][1] * partial[k].Next();
        // A thin whistle that drifts out of tune, with a tritone ghost above it.
        const float high = (whistle.Sine(kDroneWhistleHz + drift) +
                            0.5f * whistle2.Sine(1.414f * kDroneWhistleHz - drift)) *
                           tremolo * whistleIn;
        out[i] = swell * (0.35f * low + 0.07f * high + 0.5f * wind.Process(noise.Next()));
    }
    return out;
}

Buffer HorrorSounds::HorrorAlerted(float rate) {
    Buffer out = Silence(rate, kStingSeconds);
    constexpr int kNotes = sizeof(kStingNotes) / sizeof(kStingNotes[0]);
    // One start phase per voice, two voices per note. The list is written out by hand, so adding
    // or removing a note in kStingNotes means changing it too.
    Osc voices[kNotes * 2] = {Osc(rate, 0.00f), Osc(rate, 0.37f), Osc(rate, 0.11f),
                              Osc(rate, 0.71f), Osc(rate, 0.23f), Osc(rate, 0.59f),
                              Osc(rate, 0.05f), Osc(rate, 0.83f), Osc(rate, 0.41f),
                              Osc(rate, 0.17f), Osc(rate, 0.66f), Osc(rate, 0.29f)};
    Osc screechA(rate), screechB(rate), boom(rate);
    Noise noise(0x571a);
    Biquad tone, crack;
    crack.HighPass(rate, 2000, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        // The hit begins 5 ms in and the samples before it stay zero. The bank's 3 ms edge fade
        // then falls on silence and doesn't soften the attack.
        const float t = static_cast<float>(i) / rate - 0.005f;
        if (t < 0) continue;
        if (i % 32 == 0)
            tone.LowPass(rate, Lerp(kStingDarkHz, kStingBrightHz, std::exp(-t / 0.18f)), 0.9f);
        float cluster = 0;
        for (int k = 0; k < kNotes; ++k) {
            // The voices sit 0.4% either side of the note: 146.8 Hz becomes about 146.2 and 147.4,
            // which beat roughly 1.2 times a second.
            cluster += voices[2 * k].Saw(kStingNotes[k] * (1 - kStingDetune));
            cluster += voices[2 * k + 1].Saw(kStingNotes[k] * (1 + kStingDetune));
        }
        // The second, quieter envelope decays more slowly, leaving a faint tail once the main stab
        // has died away.
        const float stab =
            AttackDecay(t, 0.004f, kStingDecaySeconds) + 0.15f * AttackDecay(t, 0.004f, 1.6f);
        const float screech = (screechA.Sine(1864) + screechB.Sine(1975)) *
                              (0.7f + 0.3f * SineOfPhase(13 * t)) * AttackDecay(t, 0.003f, 0.3f);
        // The boom drops from 64.4 Hz at the hit towards 46 Hz, which gives it a punch.
        const float boomHz = kStingBoomHz * (1 + 0.4f * std::exp(-t / 0.05f));
        out[i] = 0.12f * tone.Process(cluster) * stab + 0.12f * screech +
                 0.8f * boom.Sine(boomHz) * AttackDecay(t, 0.005f, 0.4f) +
                 0.5f * crack.Process(noise.Next()) * AttackDecay(t, 0.0005f, 0.015f);
    }
    return out;
}

Buffer HorrorSounds::ScarySurprise(float rate) {
    Buffer out = Silence(rate, kScareSeconds);
    Osc screech[3] = {Osc(rate), Osc(rate, 0.33f), Osc(rate, 0.67f)};
    Osc sub(rate);
    Noise noise(0x5ca2);
    Biquad burst, edge;
    edge.BandPass(rate, 2100, 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) burst.BandPass(rate, Lerp(1500, 4200, std::min(t / 0.5f, 1.0f)), 0.7f);
        // Drawn once per sample and used twice: filtered for the hiss and raw for the opening
        // click.
        const float n = noise.Next();
        const float hiss = burst.Process(n) * AttackDecay(t, 0.002f, 0.35f);
        // Pitch climbs 15% over the clip, taking the lowest screech voice from 1250 to about 1437
        // Hz before vibrato.
        const float rise = 1 + 0.15f * t / kScareSeconds;
        const float vibrato = 1 + 0.03f * SineOfPhase(kScareVibratoHz * t);
        float shriek = 0;
        for (int k = 0; k < 3; ++k) shriek += screech[k].Saw(kScareScreechHz[k] * rise * vibrato);
        const float shriekEnv = AttackDecay(t, 0.01f, 0.6f) * Window(t, 0, kScareSeconds, 0.05f);
        const float subHz = 35 + 25 * std::exp(-t / 0.08f);
        const float x = 1.4f * hiss + 0.35f * edge.Process(shriek) * shriekEnv +
                        sub.Sine(subHz) * AttackDecay(t, 0.003f, 0.25f) +
                        0.6f * n * AttackDecay(t, 0.0005f, 0.01f);
        // Here the level of x does matter, as it sets how hard tanh squashes: x = 1 gives 0.95 and
        // x = 2 gives 0.998. Rescaling the layers changes the timbre, not just the loudness.
        out[i] = std::tanh(kScareDrive * x);
    }
    return out;
}

Buffer HorrorSounds::Laser(float rate) {
    Buffer dry = Silence(rate, kLaserSeconds);
    Osc square(rate), saw(rate), sine(rate);
    for (size_t i = 0; i < dry.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Falls from 2750 Hz to about 1106 Hz after 0.09 s, then flattens out towards 150 Hz.
        const float hz =
            kLaserBottomHz + (kLaserTopHz - kLaserBottomHz) * std::exp(-t / kLaserSweepSeconds);
        const float x =
            0.5f * square.Square(hz) + 0.3f * saw.Saw(1.5f * hz) + 0.3f * sine.Sine(2 * hz);
        dry[i] = x * AttackDecay(t, 0.002f, 0.16f);
    }
    // A short slap-back gives the zap its metallic ring.
    Buffer out = dry;
    const size_t delay = static_cast<size_t>(kLaserEchoSeconds * rate);
    // Works in place going forward, so out[i - delay] already holds earlier echoes. They repeat
    // every 264 samples at 22050 Hz, with gains 0.45, 0.2, 0.09 and so on.
    for (size_t i = delay; i < out.size(); ++i) out[i] += 0.45f * out[i - delay];
    return out;
}

}  // namespace lh
