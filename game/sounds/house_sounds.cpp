#include "game/sounds/house_sounds.h"

#include <algorithm>
#include <cmath>

namespace lh {

using namespace dsp;

namespace {

// Item pick-up: the pop and the rustle under it.
constexpr float kPickSeconds = 0.28f;
constexpr float kPickPopHz = 190.0f;      // where the pop's pitch drop lands
constexpr float kPickPopDropHz = 520.0f;  // extra pitch at the very start of the pop
constexpr float kPickRustleHz = 3200.0f;  // centre of the cloth noise band
constexpr float kPickRustleGrainSeconds = 0.004f;

// Door opening: latch, then creak.
constexpr float kDoorOpenSeconds = 1.5f;
constexpr float kCreakStart = 0.14f;  // seconds after the latch
constexpr float kCreakLength = 1.28f;
constexpr float kCreakRateLowHz = 32.0f;    // stick-slip pulses per second at the start...
constexpr float kCreakRateHighHz = 140.0f;  // ...and at full swing
constexpr float kCreakModes[][2] = {{640, 12}, {1330, 14}, {2150, 10}, {3300, 8}};  // Hz, Q
constexpr float kCreakModeGains[] = {1.0f, 0.7f, 0.5f, 0.3f};
constexpr float kCreakGlide = 0.3f;  // the resonances rise by this fraction

// Door closing.
constexpr float kDoorCloseSeconds = 0.9f;
constexpr float kThudHz = 62.0f;
constexpr float kThudDecaySeconds = 0.13f;
constexpr float kSlabModes[][2] = {{175, 6}, {410, 6}, {830, 5}};

// Footsteps on floorboards: base pitch and heel brightness per variant.
constexpr float kStepSeconds = 0.24f;
constexpr float kStepHz[] = {96.0f, 110.0f, 86.0f};
constexpr float kStepHeelHz[] = {1900.0f, 2500.0f, 1500.0f};
constexpr float kStepToeDelay[] = {0.045f, 0.055f, 0.05f};  // seconds from heel to toe
constexpr int kStepVariants = 3;

// The raspberry.
constexpr float kFartSeconds = 1.3f;
constexpr float kFartStartHz = 96.0f;
constexpr float kFartEndHz = 60.0f;
constexpr float kFartWobbleHz = 8.0f;      // pitch wobble rate
constexpr float kFartWobbleDepth = 0.13f;  // fraction of pitch
constexpr float kFartToneHz = 720.0f;      // low-pass that keeps it muffled

// Raised-cosine ease from 0 to 1 over [0, 1].
float Ease(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return 0.5f - 0.5f * SineOfPhase(0.5f * u + 0.25f);
}

}  // namespace

void HouseSounds::AddLatchClick(Buffer& out, float rate, float at, float gain, uint32_t seed) {
    Noise noise(seed);
    Biquad band;
    band.BandPass(rate, 3600, 2.0f);
    Osc ringA(rate), ringB(rate);
    const size_t start = static_cast<size_t>(at * rate);
    const size_t length = static_cast<size_t>(0.06f * rate);
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float snap = band.Process(noise.Next()) * AttackDecay(t, 0.0003f, 0.004f);
        const float ring =
            (ringA.Sine(2870) + 0.7f * ringB.Sine(4310)) * AttackDecay(t, 0.0005f, 0.018f);
        out[start + i] += gain * (2.5f * snap + 0.25f * ring);
    }
}

Buffer HouseSounds::PickingItem(float rate) {
    Buffer out = Silence(rate, kPickSeconds);
    Noise noise(0x51c4);
    Biquad band, high;
    band.BandPass(rate, kPickRustleHz, 0.8f);
    high.HighPass(rate, 1200, 0.7f);
    Osc pop(rate);
    const int grainSamples = std::max(1, static_cast<int>(kPickRustleGrainSeconds * rate));
    float grainTarget = 0, grain = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float popT = t - 0.01f;
        const float popHz = kPickPopHz + kPickPopDropHz * std::exp(-std::max(popT, 0.0f) / 0.012f);
        const float popSample = pop.Sine(popHz) * AttackDecay(popT, 0.002f, 0.03f);
        // Cloth crackles in small grains of random loudness.
        if (i % grainSamples == 0) {
            const float r = 0.5f * (noise.Next() + 1.0f);
            grainTarget = 0.15f + 0.85f * r * r;
        }
        grain += 0.05f * (grainTarget - grain);
        const float rustle = high.Process(band.Process(noise.Next())) * grain *
                             Window(t, 0.0f, kPickSeconds - 0.01f, 0.09f);
        out[i] = popSample + 0.9f * rustle;
    }
    return out;
}

Buffer HouseSounds::DoorOpen(float rate) {
    Buffer out = Silence(rate, kDoorOpenSeconds);
    AddLatchClick(out, rate, 0.015f, 0.5f, 0xd001);
    AddLatchClick(out, rate, 0.07f, 0.3f, 0xd002);

    Noise noise(0xc4ea);
    Biquad modes[4];
    float nextPulse = kCreakStart;
    float pulseGain = 0;
    size_t coefCountdown = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = std::clamp((t - kCreakStart) / kCreakLength, 0.0f, 1.0f);
        if (coefCountdown-- == 0) {
            coefCountdown = 32;
            for (int m = 0; m < 4; ++m)
                modes[m].BandPass(rate, kCreakModes[m][0] * (1 + kCreakGlide * u),
                                  kCreakModes[m][1]);
        }
        // Stick-slip: the hinge catches and releases in pulses that come faster as it swings.
        float excite = 0;
        if (t >= nextPulse && u < 1.0f) {
            pulseGain = noise.Range(0.55f, 1.0f);
            excite = pulseGain;
            const float pulseHz = Lerp(kCreakRateLowHz, kCreakRateHighHz, std::pow(u, 1.4f));
            nextPulse = t + (1.0f / pulseHz) * noise.Range(0.85f, 1.15f);
        }
        excite += 0.03f * noise.Next();  // the grind between catches
        float creak = 0;
        for (int m = 0; m < 4; ++m) creak += kCreakModeGains[m] * modes[m].Process(excite);
        const float swell =
            Window(t, kCreakStart, kCreakLength, 0.22f) * (0.75f + 0.25f * SineOfPhase(1.7f * t));
        out[i] += 16.0f * creak * swell;
    }
    return out;
}

Buffer HouseSounds::DoorClose(float rate) {
    Buffer out = Silence(rate, kDoorCloseSeconds);
    Noise noise(0xc105e);
    Biquad low, slab[3];
    low.LowPass(rate, 350, 0.8f);
    for (int m = 0; m < 3; ++m) slab[m].BandPass(rate, kSlabModes[m][0], kSlabModes[m][1]);
    Osc body(rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate - 0.012f;
        if (t < 0) continue;
        const float hz = kThudHz * (1 + 0.8f * std::exp(-t / 0.02f));
        const float n = noise.Next();
        const float thud = body.Sine(hz) * AttackDecay(t, 0.003f, kThudDecaySeconds);
        const float knock = low.Process(n) * AttackDecay(t, 0.001f, 0.05f);
        float wood = 0;
        for (int m = 0; m < 3; ++m) wood += slab[m].Process(n) / static_cast<float>(m + 1);
        out[i] = thud + 1.6f * knock + 1.4f * wood * AttackDecay(t, 0.001f, 0.12f);
    }
    AddLatchClick(out, rate, 0.0f, 0.35f, 0xc106);
    AddLatchClick(out, rate, 0.035f, 0.3f, 0xc107);  // the bolt springs back into the plate
    return out;
}

Buffer HouseSounds::Footstep(float rate, int variant) {
    const int v = ((variant % kStepVariants) + kStepVariants) % kStepVariants;
    Buffer out = Silence(rate, kStepSeconds);
    Noise noise(0xf007u + 7919u * static_cast<uint32_t>(variant));
    Biquad heel, board[2];
    heel.LowPass(rate, kStepHeelHz[v], 0.9f);
    board[0].BandPass(rate, 240 + 25 * v, 4.0f);
    board[1].BandPass(rate, 530 - 30 * v, 5.0f);
    Osc body(rate);
    const float hits[2][2] = {{0.004f, 1.0f}, {0.004f + kStepToeDelay[v], 0.45f}};  // s, gain
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float n = noise.Next();
        float env = 0, click = 0;
        for (const auto& hit : hits) {
            env += hit[1] * AttackDecay(t - hit[0], 0.002f, 0.05f);
            click += hit[1] * AttackDecay(t - hit[0], 0.0005f, 0.008f);
        }
        const float hz = kStepHz[v] * (1 + 0.6f * std::exp(-t / 0.015f));
        const float wood = board[0].Process(n) + 0.6f * board[1].Process(n);
        out[i] = body.Sine(hz) * env + 0.6f * heel.Process(n) * click + 1.5f * wood * env;
    }
    return out;
}

Buffer HouseSounds::Fart(float rate) {
    Buffer out = Silence(rate, kFartSeconds);
    Noise noise(0xfa27);
    Biquad tone, body;
    tone.LowPass(rate, kFartToneHz, 1.1f);
    body.BandPass(rate, 260, 1.5f);
    Osc buzzA(rate), buzzB(rate, 0.3f);
    float drift = 0;  // slow random walk on top of the regular wobble
    const float glide = std::log(kFartEndHz / kFartStartHz);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / kFartSeconds;
        drift += 0.0006f * noise.Next() - 0.0002f * drift;
        const float wobble = SineOfPhase(kFartWobbleHz * t + 0.13f * SineOfPhase(3.1f * t));
        const float hz =
            kFartStartHz * std::exp(glide * u) * (1 + kFartWobbleDepth * wobble + drift);
        const float buzz = 0.6f * buzzA.Saw(hz) + 0.5f * buzzB.Square(hz * 1.003f);
        // Air escaping: noise gated by the buzz so it flutters with the same pitch.
        const float wet = 0.35f * noise.Next() * (buzz > 0 ? 1.0f : 0.25f);
        const float x = tone.Process(buzz + wet);
        // A sputter a third of the way in, and a tail that dies out.
        const float sputter = 1 - 0.85f * Window(t, 0.42f, 0.09f, 0.03f);
        const float env = Window(t, 0.0f, kFartSeconds, 0.03f) * sputter * (1 - 0.55f * Ease(u));
        out[i] = env * (x + 0.6f * body.Process(x));
    }
    return out;
}

}  // namespace lh
