/*
 * Computes filter coefficients, oscillator steps and whole-buffer passes for synthesised sound.
 * The filter setters share one normalising step and leave the running state alone, so a cutoff can
 * sweep between samples. The buffer passes edit in place and none limits the level, so summed
 * layers can exceed 1 until Normalize scales them.
 */
#include "engine/audio/dsp.h"

#include <algorithm>
#include <cmath>

namespace lh::dsp {

float Noise::Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.0f); }

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::LowPass(float rate, float hz, float q) {
    // Keeps the cutoff under half the sample rate, where alpha would shrink to zero: at 48000 Hz
    // the highest is 21600 Hz. `q` must not be zero.
    const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * rate) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(float rate, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * rate) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(float rate, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * rate) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Osc::Square(float hz) {
    const float p = Advance(hz);
    // Smooths the rising step at phase 0; the falling step at 0.5 gets the same residual
    // subtracted, with the phase shifted half a cycle. Advance must run first because it sets
    // `dt_`.
    float q = PolyBlep(p, dt_);
    float half = p + 0.5f;
    if (half >= 1.0f) half -= 1.0f;
    q -= PolyBlep(half, dt_);
    return (p < 0.5f ? 1.0f : -1.0f) + q;
}

Phasor::Phasor(float rate, float hz, float phase) {
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    const double p = 2.0 * 3.14159265358979323846 * phase;
    // Next returns the sine part, so phase 0 starts at 0 and 0.25 at the peak.
    c_ = static_cast<float>(std::cos(p));
    s_ = static_cast<float>(std::sin(p));
    cosStep_ = static_cast<float>(std::cos(w));
    sinStep_ = static_cast<float>(std::sin(w));
}

void Phasor::Renormalise() {
    count_ = 0;
    const float gain = 1.0f / std::sqrt(c_ * c_ + s_ * s_);
    c_ *= gain;
    s_ *= gain;
}

Buffer Silence(float rate, float seconds) {
    return Buffer(static_cast<size_t>(std::max(0.0f, seconds) * rate), 0.0f);
}

void Normalize(Buffer& buffer, float peak) {
    float biggest = 0;
    for (float s : buffer) biggest = std::max(biggest, std::fabs(s));
    if (biggest <= 1e-9f) return;
    const float gain = peak / biggest;
    for (float& s : buffer) s *= gain;
}

void RemoveDc(Buffer& buffer) {
    if (buffer.empty()) return;
    // Summed in double so long buffers don't lose small samples to rounding.
    double sum = 0;
    for (float s : buffer) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
    for (float& s : buffer) s -= mean;
}

void FadeEdges(Buffer& buffer, float rate, float fadeSeconds) {
    // Capped at half the buffer so the two fades never overlap: 100 samples allow at most 50 each.
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(fadeSeconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

void MixInto(Buffer& target, const Buffer& source, size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

}  // namespace lh::dsp
