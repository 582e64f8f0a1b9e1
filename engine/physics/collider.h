#pragma once
// Base of every collider component. A collider belongs to the nearest Rigidbody on its own
// object or an ancestor (found when either of them wakes); without one it is static and simply
// follows its transform, so a door collider swings with the door's tween.
//
// enabled (Component::SetEnabled), the object's active state and its layer are read whenever a
// ray or a physics step runs, so changing them takes effect at once. The setters below rebuild
// the Bullet side at once as well.
//
// A collider moved under a different Rigidbody by re-parenting keeps its first body; colliders on
// child objects of a body are fixed relative to it when attached (a setter re-attaches).
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;
class btCollisionObject;

namespace lh {

class PhysicsWorld;
class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Awake() override;
    void OnDestroy() override;

    // A trigger reports entries (OnTriggerEnter) but never blocks and is never hit by rays.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    // Offset of the shape in the object's local space, metres.
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);

    // A collider that pushes no character capsule out of itself: it still blocks the capsule's
    // moves, but when it moves into a standing capsule (a swinging door) the capsule stays put
    // and can walk out again. Default true.
    bool pushesCharacters() const { return pushesCharacters_; }
    void SetPushesCharacters(bool pushes) { pushesCharacters_ = pushes; }

    // The body this collider is part of (on this object or an ancestor), or null when static.
    Rigidbody* attachedRigidbody() const { return body_; }
    // Enabled, registered with the physics world and its object active in the hierarchy.
    bool isLive() const;
    // Creation order among colliders; physics callbacks are delivered in this order.
    uint64_t sequence() const { return sequence_; }

protected:
    // The shape, centred on the collider's origin, for an object of world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
    // Call after a shape setting changed: rebuilds the Bullet shape at once.
    void ShapeChanged();
    PhysicsWorld* physics() const { return physics_; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{1};
    // Own Bullet object when static, a trigger or a character; null inside a body's compound.
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<PhysicsProxy> proxy_;
    Rigidbody* body_ = nullptr;
    unsigned long syncedVersion_ = 0;
    uint64_t sequence_ = 0;
    bool isTrigger_ = false;
    bool pushesCharacters_ = true;
    PhysicMaterial material_;
    Vec3 center_{0};
};

}  // namespace lh
