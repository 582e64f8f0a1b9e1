#pragma once
// The small DSP toolkit the sound recipes are built from: a seeded noise source, a biquad
// filter, band-limited oscillators, envelopes and buffer helpers. Everything works on mono
// float buffers in [-1, 1] at one sample rate; nothing here allocates per sample.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh::dsp {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

// One period of sine for table look-up: building the bank calls sine millions of times, and
// the table is made at compile time so it needs no start-up order.
inline constexpr int kSineTableSize = 4096;

namespace detail {
constexpr double ConstSin(double x) {  // x in [-pi, pi]; Taylor series to double precision
    double term = x, sum = x;
    for (int n = 1; n < 30; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
constexpr std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> t{};
    constexpr double kPiD = 3.14159265358979323846;
    for (int i = 0; i <= kSineTableSize; ++i) {
        double x = 2 * kPiD * i / kSineTableSize;
        if (x > kPiD) x -= 2 * kPiD;
        t[i] = static_cast<float>(ConstSin(x));
    }
    return t;
}
inline constexpr std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();
}  // namespace detail

// sin(2π·phase) from the table; phase in cycles, any finite value.
inline float SineOfPhase(float phase) {
    phase -= static_cast<float>(static_cast<int>(phase)) - (phase < 0 ? 1.0f : 0.0f);
    const float x = phase * kSineTableSize;
    int i = static_cast<int>(x);
    if (i >= kSineTableSize) i = kSineTableSize - 1;
    const float a = detail::kSineTable[i];
    return a + (detail::kSineTable[i + 1] - a) * (x - static_cast<float>(i));
}

// Deterministic white noise (xorshift32); a fixed seed gives the same clip on every device.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Top 24 bits give an exact float in [0, 1).
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi);

private:
    uint32_t state_;
};

// RBJ cookbook biquad, transposed direct form II. Coefficients can be changed between samples
// for sweeps; the state is kept.
class Biquad {
public:
    void LowPass(float rate, float hz, float q);
    void HighPass(float rate, float hz, float q);
    // Band-pass with 0 dB gain at the centre, so formant banks add up predictably.
    void BandPass(float rate, float hz, float q);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0; }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// Phase-accumulating oscillator; saw and square are polyBLEP band-limited so high sweeps do
// not alias into whistles.
class Osc {
public:
    explicit Osc(float rate, float phase = 0) : invRate_(1.0f / rate), phase_(phase) {}
    float Sine(float hz) { return SineOfPhase(Advance(hz)); }
    float Saw(float hz) {
        const float p = Advance(hz);
        return 2.0f * p - 1.0f - PolyBlep(p, dt_);
    }
    float Square(float hz);
    // Glottal-like source for voices: a band-limited saw over its fundamental, so it is rich
    // in harmonics for the formants to shape but keeps a body.
    float Voice(float hz) {
        const float p = Advance(hz);
        return 0.6f * (2.0f * p - 1.0f - PolyBlep(p, dt_)) + 0.5f * SineOfPhase(p);
    }

private:
    // Returns the phase before the step.
    float Advance(float hz) {
        dt_ = hz * invRate_;
        if (dt_ < 0) dt_ = 0;
        if (dt_ > 0.49f) dt_ = 0.49f;
        const float p = phase_;
        phase_ += dt_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return p;
    }
    // PolyBLEP residual: smooths the step of a naive waveform over one sample each side.
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float invRate_;
    float phase_;
    float dt_ = 0;
};

// A sine of fixed frequency made by rotating a unit vector: two multiplies a sample, for
// drones with many steady partials. Renormalised now and then so float error cannot grow.
class Phasor {
public:
    Phasor(float rate, float hz, float phase = 0);
    float Next() {
        const float s = s_;
        const float c = c_;
        c_ = c * cosStep_ - s * sinStep_;
        s_ = s * cosStep_ + c * sinStep_;
        if (++count_ == kRenormaliseSamples) Renormalise();
        return s;
    }

private:
    static constexpr int kRenormaliseSamples = 1024;
    void Renormalise();
    float c_, s_, cosStep_, sinStep_;
    int count_ = 0;
};

// Attack/decay envelope value at time t: linear rise over `attack`, then exponential decay
// with time constant `decay` (both seconds).
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Smooth 0..1..0 window over [start, start + length] with raised-cosine edges of `edge` seconds.
inline float Window(float t, float start, float length, float edge) {
    const float u = t - start;
    if (u <= 0 || u >= length) return 0;
    edge = std::min(edge, 0.5f * length);
    if (u < edge) return 0.5f - 0.5f * SineOfPhase(0.5f * u / edge + 0.25f);
    if (u > length - edge) return 0.5f - 0.5f * SineOfPhase(0.5f * (length - u) / edge + 0.25f);
    return 1;
}
// Linear interpolation between a and b by u in [0, 1].
inline float Lerp(float a, float b, float u) { return a + (b - a) * u; }

// A silent buffer `seconds` long.
Buffer Silence(float rate, float seconds);
// Scales the buffer so its largest magnitude is `peak`; a silent buffer is left alone.
void Normalize(Buffer& buffer, float peak);
// Removes the mean (a DC offset makes a click at start and end through the speaker).
void RemoveDc(Buffer& buffer);
// Short fades at both ends so a clip never starts or stops on a step.
void FadeEdges(Buffer& buffer, float rate, float fadeSeconds);
// Adds `source` into `target` starting at sample `offset`, scaled by `gain`; grows target.
void MixInto(Buffer& target, const Buffer& source, size_t offset, float gain);

}  // namespace lh::dsp
