#pragma once
// World maths. The world is left-handed, Y up, X right, Z forward, in metres. Euler angles are
// degrees: X pitch (positive looks down), Y yaw (positive turns right), Z roll, applied roll,
// then pitch, then yaw. Angles read back lie in [0, 360).
#define GLM_FORCE_CXX17
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace lh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Rotation from Euler degrees (x pitch, y yaw, z roll).
Quat QuatFromEuler(const Vec3& eulerDegrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);
// An angle in degrees brought into (-180, 180].
float SignedDegrees(float degrees);
// Rotation that looks along `direction` with `up` as near up as possible.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);
// Shortest-way spherical interpolation.
Quat SlerpShortest(Quat a, const Quat& b, float t);
// Component-wise closeness for tests and comparisons.
bool NearlyEqual(const Vec3& a, const Vec3& b, float eps = 1e-4f);

}  // namespace lh
