/*
 * Builds a Bullet capsule from a radius and a full height; both setters report the change through
 * ShapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace lh {

namespace {
constexpr float kMinRadiusMetres = 0.001f;
}

void CapsuleCollider::SetRadius(float metres) {
    radius_ = metres;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float metres) {
    height_ = metres;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
    const float r =
        std::max(kMinRadiusMetres, radius_ * std::max(std::abs(scale.x), std::abs(scale.z)));
    const float h = height_ * std::abs(scale.y);
    // Bullet wants the length between the cap centres: radius 0.5 and height 2 give 1, and a
    // height under two radii gives a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

}  // namespace lh
