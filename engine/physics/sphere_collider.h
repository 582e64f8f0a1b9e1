#pragma once
// A sphere; its radius is scaled by the largest axis of the object's scale.
#include "engine/physics/collider.h"

namespace lh {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float metres);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace lh
