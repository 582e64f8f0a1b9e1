#include "app/autoplay/look_control.h"

#include <algorithm>
#include <cmath>

namespace lh::autoplay {

namespace {
// Share of the remaining error closed each frame, and the largest turn asked for per second
// (a quick but human flick).
constexpr float kCloseShare = 0.35f;
constexpr float kMaxTurnDegreesPerSecond = 240.0f;
// Observed rates outside these bounds are noise (a scripted turn, a seat, a clamp).
constexpr float kMinRate = 2.0f, kMaxRate = 5000.0f;  // degrees per second per unit
constexpr float kMinFed = 0.05f;                      // axis units worth learning from
constexpr float kLearnShare = 0.5f;

float Learn(float rate, float fed, float turned, float dt) {
    if (std::abs(fed) < kMinFed || dt <= 0) return rate;
    const float seen = turned / (fed * dt);
    if (std::abs(seen) < kMinRate || std::abs(seen) > kMaxRate) return rate;
    return rate + (seen - rate) * kLearnShare;
}

float Command(float error, float rate, float dt) {
    if (dt <= 0) return 0;
    const float limit = kMaxTurnDegreesPerSecond * dt;
    const float want = std::clamp(error * kCloseShare, -limit, limit);
    return std::clamp(want / (rate * dt), -1.0f, 1.0f);
}
}  // namespace

float AngleDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

LookControl::Axes LookControl::Steer(float yaw, float pitch, float goalYaw, float goalPitch,
                                     float dt) {
    if (haveLast_) {
        yawRate_ = Learn(yawRate_, fed_.x, AngleDelta(lastYaw_, yaw), dt);
        pitchRate_ = Learn(pitchRate_, fed_.y, pitch - lastPitch_, dt);
    }
    yawError_ = AngleDelta(yaw, goalYaw);
    pitchError_ = goalPitch - pitch;
    fed_ = {Command(yawError_, yawRate_, dt), Command(pitchError_, pitchRate_, dt)};
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveLast_ = true;
    return fed_;
}

}  // namespace lh::autoplay
