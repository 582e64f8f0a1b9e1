#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/collider.h"

namespace lh {

class BoxCollider : public Collider {
public:
    // Full edge lengths, metres.
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    Vec3 size_{1};
};

}  // namespace lh
