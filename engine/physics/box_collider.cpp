#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace lh {

namespace {
constexpr float kMinExtentMetres = 0.001f;
}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btBoxShape> BoxCollider::BuildBox(const Vec3& size, const Vec3& scale) {
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtentMetres));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Keep the rounding margin inside small boxes so thin boards stay their size.
    shape->setMargin(std::min(0.01f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
    return BuildBox(size_, scale);
}

}  // namespace lh
