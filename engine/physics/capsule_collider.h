#pragma once
// A capsule along the object's local Y axis; `height` is the full length including both caps.
#include "engine/physics/collider.h"

namespace lh {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace lh
