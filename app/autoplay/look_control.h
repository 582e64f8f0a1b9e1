#pragma once
// Turns the view toward a heading with the look input alone, in a closed loop: it watches how
// far the view actually turned for the input it gave and scales the next input by that, so it
// works at any look sensitivity and whatever the axes' units are.
#include "engine/math/math.h"

namespace lh::autoplay {

class LookControl {
public:
    struct Axes {
        float x = 0, y = 0;  // "Mouse X", "Mouse Y"
    };
    // `yaw`, `pitch`: the view now (degrees; pitch positive looking down); the goal likewise.
    // `dt`: the last frame's game seconds. Returns the look input for the next frame.
    Axes Steer(float yaw, float pitch, float goalYaw, float goalPitch, float dt);
    // Forget what was learnt about the last input (after a pause, a seat or a scripted turn).
    void Reset() {
        fed_ = {};
        haveLast_ = false;
    }
    // Remaining error of the last Steer, degrees.
    float yawError() const { return yawError_; }
    float pitchError() const { return pitchError_; }

private:
    // Degrees per second per unit of axis, as observed; the signs are learnt too.
    float yawRate_ = 90.0f, pitchRate_ = -90.0f;
    Axes fed_;
    float lastYaw_ = 0, lastPitch_ = 0;
    bool haveLast_ = false;
    float yawError_ = 0, pitchError_ = 0;
};

// The signed difference b - a of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b);

}  // namespace lh::autoplay
