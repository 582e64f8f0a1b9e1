/*
 * Synthesises looping background beds one sample at a time. Each function takes a buffer half a
 * second longer than its loop, fills it from oscillators and filtered noise, and hands it to Join,
 * which blends the surplus into the start. Oscillators and filters carry state from sample to
 * sample, so they are stepped in order, once per sample.
 */
#include "game/sounds/ambience_sounds.h"

#include <cmath>

namespace lh {

using namespace dsp;

namespace {

// Every bed is made this much longer, then its end is faded into its start.
constexpr float kJoinSeconds = 0.5f;

constexpr float kHumSeconds = 3.0f;
constexpr float kHumHz = 50.0f;
// Pairs of multiple and level: 50, 100, 150, 200 and 300 Hz, each with a whole number of cycles in
// the 3 second loop.
constexpr float kHumHarmonics[][2] = {{1, 1.0f}, {2, 0.55f}, {3, 0.3f}, {4, 0.12f}, {6, 0.05f}};

constexpr float kClockSeconds = 2.0f;
constexpr float kTickHz = 3200.0f, kTockHz = 2500.0f;

constexpr float kWindSeconds = 5.0f;
constexpr float kWindLowHz = 280.0f, kWindHighHz = 750.0f;

constexpr float kTvSeconds = 4.0f;
constexpr float kTvSyllablesPerSecond = 4.5f;
constexpr float kTvSpeakerHz[] = {125.0f, 205.0f};  // two voices taking turns
constexpr float kTvMuffleHz = 1400.0f;              // through the screen's small speaker

// Three whole throbs of 1.5 seconds fit in the loop, so the pulse keeps its beat across the join.
constexpr float kRedSeconds = 4.5f;
// Pairs of frequency and level. The first two lie half a hertz apart, so they drift in and out of
// step every 2 seconds.
constexpr float kRedDrone[][2] = {{41.0f, 1.0f}, {41.5f, 0.9f}, {61.5f, 0.5f}, {123.3f, 0.2f}};
constexpr float kRedThrobSeconds = 1.5f;  // one slow pulse

// Folds the last kJoinSeconds of `raw` onto its start, so the result loops seamlessly.
Buffer Join(Buffer raw, float rate) {
    const size_t join = static_cast<size_t>(kJoinSeconds * rate);
    if (raw.size() <= 2 * join) return raw;
    const size_t length = raw.size() - join;
    for (size_t i = 0; i < join; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(join);
        // At 48000 Hz, 3.5 seconds of hum are 168000 samples and length is 144000. Sample 0
        // becomes raw[144000], which directly followed the new last sample, so the wrap has no
        // jump; towards i = 24000 the start's own samples take over.
        raw[i] = raw[i] * u + raw[length + i] * (1.0f - u);
    }
    raw.resize(length);
    return raw;
}

}  // namespace

Buffer AmbienceSounds::FridgeHum(float rate) {
    Buffer out = Silence(rate, kHumSeconds + kJoinSeconds);
    Osc wobble(rate);
    std::vector<Phasor> partials;
    for (const auto& h : kHumHarmonics) partials.emplace_back(rate, kHumHz * h[0]);
    Noise noise(0xf1d9);
    Biquad rattle;
    rattle.BandPass(rate, 240.0f, 3.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = 0;
        for (size_t k = 0; k < partials.size(); ++k) x += kHumHarmonics[k][1] * partials[k].Next();
        const float w = 0.85f + 0.15f * wobble.Sine(0.7f);
        out[i] = w * x + 0.25f * rattle.Process(noise.Next());
    }
    return Join(std::move(out), rate);
}

Buffer AmbienceSounds::ClockTick(float rate) {
    Buffer out = Silence(rate, kClockSeconds + kJoinSeconds);
    Noise noise(0xc10c);
    Biquad tick, tock;
    tick.BandPass(rate, kTickHz, 6.0f);
    tock.BandPass(rate, kTockHz, 6.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float n = noise.Next();
        // The offsets start the tick at 0.25 s and the tock at 1.25 s; in a 2 second loop the next
        // tick then comes one second after the tock.
        const float a = AttackDecay(t - 0.25f, 0.001f, 0.012f);
        const float b = AttackDecay(t - 1.25f, 0.001f, 0.014f);
        out[i] = tick.Process(n * a) + 0.8f * tock.Process(n * b);
    }
    return Join(std::move(out), rate);
}

Buffer AmbienceSounds::Wind(float rate) {
    Buffer out = Silence(rate, kWindSeconds + kJoinSeconds);
    Noise noise(0x3d1f);
    Biquad band, whistle;
    Osc gust(rate), gust2(rate, 0.3f), tone(rate);
    for (size_t i = 0; i < out.size(); ++i) {
        // The weights keep g between 0 and 1, so the Lerp calls stay inside their two frequencies.
        const float g = 0.5f + 0.3f * gust.Sine(0.13f) + 0.2f * gust2.Sine(0.31f);
        // Retuned every 32 samples, 1500 times a second at 48000 Hz; sample 0 is included, so both
        // filters are tuned before use.
        if (i % 32 == 0) {
            band.BandPass(rate, Lerp(kWindLowHz, kWindHighHz, g), 1.2f);
            whistle.BandPass(rate, Lerp(900.0f, 1300.0f, g), 18.0f);
        }
        const float n = noise.Next();
        out[i] = g * band.Process(n) + 0.4f * g * g * whistle.Process(n);
    }
    return Join(std::move(out), rate);
}

Buffer AmbienceSounds::TvMurmur(float rate) {
    Buffer out = Silence(rate, kTvSeconds + kJoinSeconds);
    Noise noise(0x7e1e), pick(0x51ab);
    Osc voice(rate), music(rate), music2(rate);
    Biquad formant1, formant2, muffle;
    muffle.LowPass(rate, kTvMuffleHz, 0.7f);
    // 10666 samples at 48000 Hz. It must not be zero, as the loop takes remainders by it.
    const size_t syllable = static_cast<size_t>(rate / kTvSyllablesPerSecond);
    float pitch = kTvSpeakerHz[0], f1 = 600, f2 = 1200, level = 1;
    int speaker = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Runs at sample 0 too, so the formants are tuned before use. An extra draw from pick
        // would change the syllables after it.
        if (i % syllable == 0) {
            if (pick.Next() > 0.6f) speaker = 1 - speaker;
            pitch = kTvSpeakerHz[speaker] * (1.0f + 0.12f * pick.Next());
            f1 = pick.Range(350, 850);
            f2 = pick.Range(900, 2000);
            level = pick.Next() > -0.7f ? 1.0f : 0.1f;  // now and then a pause
            formant1.BandPass(rate, f1, 5.0f);
            formant2.BandPass(rate, f2, 6.0f);
        }
        const float u = static_cast<float>(i % syllable) / static_cast<float>(syllable);
        const float env = level * Window(u, 0, 1, 0.25f);
        // The pitch falls by 8 % over a syllable, for example from 125 to 115 Hz.
        const float src = voice.Voice(pitch * (1.0f - 0.08f * u)) + 0.05f * noise.Next();
        const float speech = env * (formant1.Process(src) + 0.6f * formant2.Process(src));
        // Left outside the envelope, so the tune goes on through the pauses in the speech.
        const float tune = 0.04f * (music.Sine(220.0f) + music2.Sine(329.6f));
        out[i] = muffle.Process(speech + tune);
    }
    return Join(std::move(out), rate);
}

Buffer AmbienceSounds::RedLightDrone(float rate) {
    Buffer out = Silence(rate, kRedSeconds + kJoinSeconds);
    std::vector<Phasor> drone;
    for (const auto& p : kRedDrone) drone.emplace_back(rate, p[0]);
    Noise noise(0x4ed0);
    Biquad rumble;
    rumble.LowPass(rate, 90.0f, 0.9f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float x = 0;
        for (size_t k = 0; k < drone.size(); ++k) x += kRedDrone[k][1] * drone[k].Next();
        const float beat = std::fmod(t, kRedThrobSeconds);
        // A double pulse: the second starts 0.3 s after the first, at 0.6 of its strength.
        const float throb =
            AttackDecay(beat, 0.03f, 0.12f) + 0.6f * AttackDecay(beat - 0.3f, 0.03f, 0.12f);
        out[i] = 0.6f * x + 2.0f * throb * rumble.Process(noise.Next());
    }
    return Join(std::move(out), rate);
}

}  // namespace lh
