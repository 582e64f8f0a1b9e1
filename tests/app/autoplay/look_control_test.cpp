// The closed-loop look turns the view onto its goal whatever the look input is worth: slow,
// fast, or inverted, and with a frame time that varies.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/look_control.h"

namespace lh::autoplay {
namespace {

struct Case {
    const char* name;
    float yawRate, pitchRate;  // degrees the view turns per second per unit of axis
};

TEST(LookControl, SettlesOnTheGoalAtAnySensitivity) {
    const Case cases[] = {
        {"slow", 15, -15},
        {"game default", 100, -100},
        {"fast", 1500, -1500},
        {"inverted", -100, 100},
    };
    for (const Case& c : cases) {
        LookControl look;
        float yaw = 10, pitch = 0, dt = 1.0f / 60.0f;
        int frames = 0;
        for (; frames < 60 * 30; ++frames) {
            const auto axes = look.Steer(yaw, pitch, 250, 35, dt);
            if (std::abs(look.yawError()) < 0.5f && std::abs(look.pitchError()) < 0.5f) break;
            dt = frames % 2 ? 1.0f / 30.0f : 1.0f / 90.0f;  // an uneven frame rate
            yaw = std::fmod(yaw + axes.x * c.yawRate * dt + 360.0f, 360.0f);
            pitch += axes.y * c.pitchRate * dt;
        }
        EXPECT_LT(frames, 60 * 30)
            << c.name << ": never settled (yaw " << yaw << ", pitch " << pitch << ")";
    }
}

TEST(LookControl, TurnsTheShortWayRound) {
    LookControl look;
    const auto axes = look.Steer(350, 0, 10, 0, 1.0f / 60.0f);
    EXPECT_NEAR(look.yawError(), 20.0f, 1e-3f);
    EXPECT_GT(axes.x, 0) << "350 to 10 degrees is a turn to the right";
}

}  // namespace
}  // namespace lh::autoplay
