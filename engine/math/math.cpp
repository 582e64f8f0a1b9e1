#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace lh {

Quat QuatFromEuler(const Vec3& e) {
    const Vec3 r = glm::radians(e);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float WrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    // fmod can hand back 360 after the addition for tiny negatives.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

float SignedDegrees(float d) {
    float w = WrapDegrees(d);
    return w > 180.0f ? w - 360.0f : w;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]. For M = Ry * Rx * Rz: row 1 = (cx sz, cx cz, -sx),
    // column 2 = (cx sy, -sx, cx cy).
    const float m12 = m[2][1];
    float x, y, z;
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: the local X, Y, Z axes in world space
    return glm::normalize(glm::quat_cast(m));
}

Quat SlerpShortest(Quat a, const Quat& b, float t) {
    if (glm::dot(a, b) < 0) a = -a;
    return glm::normalize(glm::slerp(a, b, t));
}

bool NearlyEqual(const Vec3& a, const Vec3& b, float eps) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

}  // namespace lh
