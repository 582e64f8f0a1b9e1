#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/collider.h"

class btBoxShape;

namespace lh {

class BoxCollider : public Collider {
public:
    // Full edge lengths, metres.
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& size);
    // A box of full edge lengths `size` at world scale `scale`, each half-extent at least 1 mm,
    // with Bullet's rounding margin kept inside it (StaticBoxes builds its boxes the same way).
    static std::unique_ptr<btBoxShape> BuildBox(const Vec3& size, const Vec3& scale);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    Vec3 size_{1};
};

}  // namespace lh
