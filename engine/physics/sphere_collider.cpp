/*
 * Builds a Bullet sphere from the stored radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace lh {

namespace {
constexpr float kMinRadiusMetres = 0.001f;
}

void SphereCollider::SetRadius(float metres) {
    radius_ = metres;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; zero or negative radii become the minimum.
    return std::make_unique<btSphereShape>(std::max(kMinRadiusMetres, radius_ * s));
}

}  // namespace lh
