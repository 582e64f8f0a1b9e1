#include "game/sounds/voice_sounds.h"

#include <algorithm>
#include <cmath>

namespace lh {

using namespace dsp;

namespace {

// A vocal tract setting: three formants, each a centre (Hz), bandwidth (Hz) and gain.
struct Formants {
    float hz[3];
    float bw[3];
    float gain[3];
};

// Small-child vowels: formants sit well above an adult's because the tract is short.
constexpr Formants kVowelA = {{1050, 1650, 3300}, {130, 160, 250}, {1.0f, 0.7f, 0.35f}};
constexpr Formants kVowelE = {{760, 2300, 3400}, {110, 180, 260}, {1.0f, 0.6f, 0.35f}};
constexpr Formants kVowelU = {{450, 1000, 2900}, {90, 120, 240}, {1.0f, 0.4f, 0.15f}};
// The nasal murmur of "m": one low resonance, the mouth closed.
constexpr Formants kNasalM = {{290, 1200, 2500}, {70, 200, 300}, {1.0f, 0.12f, 0.06f}};

constexpr size_t kControlSamples = 16;  // voice settings are taken this often, samples
constexpr float kJitter = 0.004f;       // random pitch wander, fraction of pitch

// Calling "ma-ma": start (s), length (s), pitch at start and end (Hz).
constexpr float kCallSeconds = 1.3f;
constexpr float kCallSyllables[2][4] = {{0.05f, 0.42f, 400, 470}, {0.62f, 0.56f, 510, 350}};
constexpr float kCallNasalSeconds = 0.1f;

// Crying: three breaths (start s, length s), gasps between them, pitch in Hz.
constexpr float kCrySeconds = 4.6f;
constexpr float kCryBreaths[3][2] = {{0.05f, 1.3f}, {1.62f, 1.25f}, {3.12f, 1.38f}};
constexpr float kCryGasps[2] = {1.38f, 2.9f};
constexpr float kCryLowHz = 420.0f;
constexpr float kCryHighHz = 570.0f;
constexpr float kCryVibratoHz = 6.0f;
constexpr float kCryVibratoDepth = 0.04f;

// Giggles: bursts (start s, syllable count, base pitch Hz).
constexpr float kLaughSeconds = 1.7f;
constexpr float kLaughBursts[3][3] = {{0.05f, 3, 380}, {0.6f, 4, 470}, {1.13f, 4, 560}};
constexpr float kLaughSyllableSeconds = 0.115f;
constexpr float kLaughBreathSeconds = 0.025f;  // the "h" before each "a"
constexpr float kLaughVowelSeconds = 0.06f;

Formants Blend(const Formants& a, const Formants& b, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    Formants f{};
    for (int i = 0; i < 3; ++i) {
        f.hz[i] = Lerp(a.hz[i], b.hz[i], u);
        f.bw[i] = Lerp(a.bw[i], b.bw[i], u);
        f.gain[i] = Lerp(a.gain[i], b.gain[i], u);
    }
    return f;
}

// What the voice does at one instant.
struct VoiceFrame {
    float pitch = 0;   // Hz
    float voiced = 0;  // loudness of the glottal source
    float breath = 0;  // loudness of the aspiration noise
    float rough = 0;   // share of a half-pitch source that makes a cry strained
    Formants tract = kVowelA;
};

// Renders `seconds` of voice; `frameAt(t)` says what the voice does at time t. Frames are
// taken at a control rate and the loudness and pitch are interpolated in between, which is
// inaudible and keeps the bank quick to build.
template <typename FrameAt>
Buffer RenderVoice(float rate, float seconds, uint32_t seed, FrameAt frameAt) {
    Buffer out = Silence(rate, seconds);
    Noise noise(seed);
    Osc glottis(rate), sub(rate);
    Biquad formant[3];
    float jitter = 0;
    float gain[3] = {};
    VoiceFrame from = frameAt(0), to = from;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t step = i % kControlSamples;
        if (step == 0) {
            from = to;
            to = frameAt(static_cast<float>(i + kControlSamples) / rate);
            for (int k = 0; k < 3; ++k) {
                formant[k].BandPass(rate, from.tract.hz[k], from.tract.hz[k] / from.tract.bw[k]);
                gain[k] = from.tract.gain[k];
            }
        }
        const float u = static_cast<float>(step) / kControlSamples;
        jitter += 0.02f * (noise.Next() - jitter);
        const float hz = Lerp(from.pitch, to.pitch, u) * (1 + kJitter * jitter * 8);
        const float source =
            Lerp(from.voiced, to.voiced, u) *
                (glottis.Voice(hz) + Lerp(from.rough, to.rough, u) * sub.Voice(0.5f * hz)) +
            Lerp(from.breath, to.breath, u) * noise.Next();
        float y = 0;
        for (int k = 0; k < 3; ++k) y += gain[k] * formant[k].Process(source);
        out[i] = y;
    }
    return out;
}

}  // namespace

Buffer VoiceSounds::BabyCallMommy(float rate) {
    return RenderVoice(rate, kCallSeconds, 0xa11a, [](float t) {
        VoiceFrame f;
        for (const auto& s : kCallSyllables) {
            const float start = s[0], length = s[1];
            const float u = t - start;
            if (u < 0 || u > length) continue;
            // Nasal "m" first, opening into "a" over 40 ms.
            const float open = std::clamp((u - kCallNasalSeconds) / 0.04f, 0.0f, 1.0f);
            f.tract = Blend(kNasalM, kVowelA, open);
            const float glide = u / length;
            f.pitch = Lerp(s[2], s[3], glide * glide) * (1 + 0.015f * SineOfPhase(5.5f * t));
            f.voiced = Window(t, start, length, 0.03f) * Lerp(0.3f, 1.0f, open) *
                       (1 - 0.4f * std::clamp((glide - 0.7f) / 0.3f, 0.0f, 1.0f));
            f.breath = 0.04f * f.voiced;
        }
        return f;
    });
}

Buffer VoiceSounds::BabyCrying(float rate) {
    return RenderVoice(rate, kCrySeconds, 0xc21e, [](float t) {
        VoiceFrame f;
        f.pitch = kCryLowHz;
        for (const auto& b : kCryBreaths) {
            const float start = b[0], length = b[1];
            const float u = (t - start) / length;
            if (u < 0 || u > 1) continue;
            // "w-aaa-eh": rounded lips open wide, then spread as the breath runs out.
            f.tract = u < 0.12f ? Blend(kVowelU, kVowelA, u / 0.12f)
                                : Blend(kVowelA, kVowelE, (u - 0.7f) / 0.3f);
            // Up fast, a slow sag, then a fall as the breath runs out.
            const float contour =
                u < 0.12f ? u / 0.12f
                          : 1 - 0.25f * (u - 0.12f) - 0.6f * std::max(0.0f, u - 0.85f) / 0.15f;
            const float vibrato = 1 + kCryVibratoDepth * SineOfPhase(kCryVibratoHz * t);
            f.pitch = Lerp(kCryLowHz, kCryHighHz, std::clamp(contour, 0.0f, 1.0f)) * vibrato;
            f.voiced = Window(t, start, length, 0.08f) * (0.85f + 0.15f * SineOfPhase(3.3f * t));
            f.rough = 0.35f * Window(u, 0.2f, 0.5f, 0.15f);
            f.breath = 0.08f * f.voiced;
        }
        // Sharp inward gasps between the wails.
        for (float g : kCryGasps) {
            const float w = Window(t, g, 0.2f, 0.05f);
            if (w > 0) {
                f.tract = Blend(kVowelE, kVowelU, (t - g) / 0.2f);
                f.breath = 0.6f * w;
                f.voiced = 0.05f * w;
                f.pitch = 700;
            }
        }
        return f;
    });
}

Buffer VoiceSounds::BabyLaughing(float rate) {
    return RenderVoice(rate, kLaughSeconds, 0x1a06, [](float t) {
        VoiceFrame f;
        f.tract = Blend(kVowelA, kVowelE, 0.3f);
        for (const auto& b : kLaughBursts) {
            const int count = static_cast<int>(b[1]);
            for (int k = 0; k < count; ++k) {
                const float start = b[0] + k * kLaughSyllableSeconds;
                const float u = t - start;
                if (u < 0 || u > kLaughBreathSeconds + kLaughVowelSeconds) continue;
                const float vowelT = u - kLaughBreathSeconds;
                f.breath = 0.5f * Window(u, 0.0f, kLaughBreathSeconds + 0.01f, 0.008f);
                f.voiced = Window(vowelT, 0.0f, kLaughVowelSeconds, 0.012f);
                // Each "ha" a little higher; each falls slightly as it ends.
                f.pitch = b[2] * (1 + 0.05f * k) * (1 - 0.8f * std::max(vowelT, 0.0f));
                f.breath += 0.06f * f.voiced;
            }
        }
        if (f.pitch <= 0) f.pitch = 400;
        return f;
    });
}

}  // namespace lh
