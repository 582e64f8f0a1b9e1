/*
 * Registers a collider component with its world's PhysicsWorld from Awake until destruction;
 * setters store the new value and, once registered, those that change shape or role re-attach it
 * so the Bullet side is rebuilt from the stored fields.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace lh {

Collider::Collider() = default;

Collider::~Collider() {
    // DetachCollider clears physics_, so after OnDestroy has run there is nothing left to undo
    // here.
    if (physics_) physics_->DetachCollider(*this);
}

void Collider::Awake() {
    PhysicsWorld& physics = PhysicsWorld::Of(gameObject().world());
    sequence_ = physics.NextSequence();
    physics.AttachCollider(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->DetachCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (physics_) physics_->ReattachCollider(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    // Read by the contact callback whenever a contact point is made.
    material_ = material;
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ReattachCollider(*this);
}

bool Collider::isLive() const { return physics_ && enabled() && gameObject().activeInHierarchy(); }

}  // namespace lh
