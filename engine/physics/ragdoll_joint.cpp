/*
 * Ties two rigid bodies together with a Bullet constraint and replaces it when a setting changes.
 * Each setter stores its value and calls Rebuild, which deletes the constraint and makes a new one
 * from the bodies' current poses. TryBuild leaves the new constraint outside the Bullet world, and
 * inWorld_ tells Release whether it has to be taken out first.
 */
#include "engine/physics/ragdoll_joint.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace lh {

namespace {
// A frame whose X axis (cone-twist's twist axis) or Z axis (the hinge axis) is `axis`.
btTransform JointFrame(const Vec3& anchor, const Vec3& axis, RagdollJoint::Kind kind) {
    const Vec3 from = kind == RagdollJoint::Kind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const float len = glm::length(axis);
    // An axis of almost no length cannot be normalised, so `from` stands in and the rotation
    // becomes the identity.
    const Vec3 to = len > 1e-6f ? axis / len : from;
    return ToBt(anchor, glm::rotation(from, to));
}
}  // namespace

RagdollJoint::~RagdollJoint() {
    if (physics_) physics_->DetachJoint(*this);
}

void RagdollJoint::Awake() { PhysicsWorld::Of(gameObject().world()).AttachJoint(*this); }

void RagdollJoint::OnDestroy() {
    if (physics_) physics_->DetachJoint(*this);
}

void RagdollJoint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    Rebuild();
}

void RagdollJoint::SetKind(Kind kind) {
    kind_ = kind;
    Rebuild();
}

void RagdollJoint::SetAnchor(const Vec3& anchor) {
    anchor_ = anchor;
    Rebuild();
}

void RagdollJoint::SetAxis(const Vec3& axis) {
    axis_ = axis;
    Rebuild();
}

void RagdollJoint::SetConeLimits(float swingLimit, float twistLimit) {
    swingLimit_ = swingLimit;
    twistLimit_ = twistLimit;
    Rebuild();
}

void RagdollJoint::SetHingeLimits(float lowLimit, float highLimit) {
    lowLimit_ = lowLimit;
    highLimit_ = highLimit;
    Rebuild();
}

void RagdollJoint::Rebuild() {
    // Without physics_ the setters just store their values, for a later TryBuild to read.
    if (!physics_) return;
    Release();
    TryBuild();
}

void RagdollJoint::Release() {
    if (!constraint_) return;
    // Bullet's world keeps a raw pointer to the constraint, so removal must come before the
    // delete.
    if (inWorld_ && physics_) physics_->bullet().removeConstraint(constraint_);
    delete constraint_;
    constraint_ = nullptr;
    inWorld_ = false;
}

bool RagdollJoint::TryBuild() {
    if (constraint_) return true;
    Rigidbody* self = GetComponent<Rigidbody>();
    // Returning false changes nothing, so the build can be tried again once both bodies exist.
    if (!physics_ || !self || !connected_ || connected_ == self || !self->bullet() ||
        !connected_->bullet())
        return false;
    btRigidBody& a = *self->bullet();
    btRigidBody& b = *connected_->bullet();
    // With A at x = 2, B at x = 5, no rotation and a zero anchor, frameB lies at x = -3.
    const btTransform frameA = JointFrame(anchor_, axis_, kind_);
    // B's frame is where A's frame sits now, seen from B: the joint keeps today's pose.
    const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
    if (kind_ == Kind::Hinge) {
        auto* hinge = new btHingeConstraint(a, b, frameA, frameB);
        hinge->setLimit(glm::radians(lowLimit_), glm::radians(highLimit_));
        constraint_ = hinge;
    } else {
        auto* cone = new btConeTwistConstraint(a, b, frameA, frameB);
        // The same limit for both swing axes makes the cone round.
        cone->setLimit(glm::radians(swingLimit_), glm::radians(swingLimit_),
                       glm::radians(twistLimit_));
        constraint_ = cone;
    }
    inWorld_ = false;  // the next step adds it once both bodies simulate
    return true;
}

}  // namespace lh
