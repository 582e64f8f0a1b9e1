/*
 * Pins down the rotation conventions: Euler angles in degrees go to quaternions and back, and look
 * rotations must carry kForward onto a direction.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace lh {
namespace {

TEST(Math, EulerConventionAndRoundTrip) {
    // Positive yaw turns forward (+Z) toward +X; positive pitch looks down.
    EXPECT_TRUE(NearlyEqual(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0}));
    EXPECT_TRUE(NearlyEqual(QuatFromEuler({90, 0, 0}) * kForward, {0, -1, 0}));
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30}, {-85, 90, 0},  {-85, 0, 0},
                          {0, 189.3f, 0}, {0, 175, 0},  {45, 300, 10}, {0, -90, 0}};
    for (const Vec3& e : cases) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        for (int i = 0; i < 3; ++i) EXPECT_GE(back[i], 0.0f) << i;
        for (int i = 0; i < 3; ++i) EXPECT_LT(back[i], 360.0f) << i;
        const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // -85 returns as 360 - 85 = 275, inside the range [0, 360).
    EXPECT_NEAR(EulerFromQuat(QuatFromEuler({-85, 90, 0})).x, 275.0f, 1e-3f);
}

TEST(Math, LookRotationFacesTheDirection) {
    // Straight up is the degenerate case: it is parallel to the Y axis, so their cross product is
    // zero.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {0.3f, -0.5f, 0.8f}, {0, 1, 0}};
    for (const Vec3& d : dirs)
        EXPECT_TRUE(NearlyEqual(LookRotation(d) * kForward, glm::normalize(d), 1e-4f));
}

}  // namespace
}  // namespace lh
