/*
 * Wraps one Bullet body whose shape is a compound of its live solid colliders. Mass, gravity and
 * mode are stored first and pushed to Bullet once body_ exists, while velocities set before that,
 * or while kinematic, are dropped. UpdateMassProps derives mass, inertia, flags, gravity and CCD
 * from the stored fields. RebuildShape and ApplyMode take the body out of the Bullet world, change
 * it and return it through EnterWorld.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace lh {

namespace {
// Bullet treats zero mass as immovable, so a dynamic body needs a positive one.
constexpr float kMinMassKg = 0.001f;
// Continuous collision kicks in when a body moves more than this part of its smallest extent
// in one step, so small items dropped from the hand do not pass through thin boards.
constexpr float kCcdExtentFraction = 0.5f;
// Below one half, so the swept sphere is thinner than the body's smallest extent.
constexpr float kCcdSphereFraction = 0.4f;
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (physics_) physics_->DetachBody(*this);
}

void Rigidbody::Awake() { PhysicsWorld::Of(gameObject().world()).AttachBody(*this); }

void Rigidbody::OnDestroy() {
    if (physics_) physics_->DetachBody(*this);
}

void Rigidbody::DumpTo(nlohmann::json& record) const {
    record["kinematic"] = isKinematic_;
    record["rigidbody"] = {{"mass", mass_},
                           {"useGravity", useGravity_},
                           {"sleeping", isSleeping()},
                           {"velocity", DumpRound(velocity())}};
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN is caught too, along with zero and negative
    // masses.
    if (!(kilograms >= kMinMassKg)) {
        Log::Line("object \"" + gameObject().name() + "\": rigid body mass " +
                  std::to_string(kilograms) + " is not positive; using " +
                  std::to_string(kMinMassKg));
        kilograms = kMinMassKg;
    }
    mass_ = kilograms;
    if (body_) UpdateMassProps();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // ApplyMode zeroes the velocities, so asking for the current mode again must not reach it.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (body_) ApplyMode();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (body_) UpdateMassProps();
}

Vec3 Rigidbody::velocity() const {
    return body_ && !isKinematic_ ? FromBt(body_->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping body in Bullet; without this it would stay
    // still.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ && !isKinematic_ ? FromBt(body_->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void Rigidbody::AddVelocityChange(const Vec3& deltaV) { SetVelocity(velocity() + deltaV); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

bool Rigidbody::isSleeping() const {
    return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::CollidersChanged() const {
    if (shapeDirty_) return true;
    // solidLive_ gets its length in RebuildShape, so a change to solids_ must set shapeDirty_,
    // which returns before this loop indexes both.
    for (size_t i = 0; i < solids_.size(); ++i)
        if (solids_[i]->enabled() && solids_[i]->gameObject().activeInHierarchy()) {
            if (!solidLive_[i]) return true;
        } else if (solidLive_[i]) {
            return true;
        }
    return false;
}

void Rigidbody::RebuildShape() {
    if (!body_) return;
    shapeDirty_ = false;
    const bool wasIn = inWorld_;
    // The body leaves the world while its shape changes, so Bullet drops contacts and bounds that
    // belong to the old shape.
    if (wasIn) physics_->bullet().removeRigidBody(body_.get());
    auto compound = std::make_unique<btCompoundShape>(false);
    const btTransform toBody = ToBt(gameObject().position(), gameObject().rotation()).inverse();
    children_.clear();
    solidLive_.assign(solids_.size(), false);
    for (size_t i = 0; i < solids_.size(); ++i) {
        Collider* c = solids_[i];
        GameObject& o = c->gameObject();
        if (!c->enabled() || !o.activeInHierarchy() || !c->shape_) continue;
        solidLive_[i] = true;
        const Quat q = o.rotation();
        // The centre offset is scaled, then rotated: an unrotated collider at y = 1 with centre y
        // = 0.5 and scale 2 puts its shape at y = 2.
        const Vec3 p = o.position() + q * (c->center() * c->shapeScale_);
        compound->addChildShape(toBody * ToBt(p, q), c->shape_.get());
        // Filled in step with addChildShape, so positions match the compound's child indices. If
        // the second of three solids is disabled, children_ has two entries but solidLive_ still
        // has three.
        children_.push_back(c);
    }
    // The body must point at the new compound before the move below frees the old one.
    body_->setCollisionShape(compound.get());
    compound_ = std::move(compound);
    UpdateMassProps();
    if (wasIn) EnterWorld();
}

void Rigidbody::EnterWorld() {
    physics_->bullet().addRigidBody(body_.get(), PhysicsWorld::kGroupBody, PhysicsWorld::kMaskBody);
    inWorld_ = true;
    UpdateMassProps();
}

void Rigidbody::UpdateMassProps() {
    btRigidBody& b = *body_;
    if (isKinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or Bullet would stop following its motion.
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // With no child shapes the inertia stays zero, which Bullet takes as a body that cannot be
        // turned.
        if (compound_ && compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(mass_, inertia);
        b.setMassProps(mass_, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's ordinary activation cannot leave DISABLE_DEACTIVATION, so it is forced;
        // otherwise a body that was once kinematic would never sleep again.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    if (useGravity_ && !isKinematic_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    } else {
        // The flag keeps Bullet from giving the body the world's gravity when it is added.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.updateInertiaTensor();
    if (compound_ && compound_->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        compound_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        const float smallest = std::min({ext.x(), ext.y(), ext.z()});
        // With a smallest extent of 0.1 m, sweeping starts above 0.05 m per step (2.5 m/s at 0.02
        // s), with a 0.04 m sphere.
        b.setCcdMotionThreshold(smallest * kCcdExtentFraction);
        b.setCcdSweptSphereRadius(smallest * kCcdSphereFraction);
    }
}

void Rigidbody::ApplyMode() {
    const bool wasIn = inWorld_;
    if (wasIn) physics_->bullet().removeRigidBody(body_.get());
    // Both ways start from rest at the transform's pose.
    const btTransform t = ToBt(gameObject().position(), gameObject().rotation());
    body_->setWorldTransform(t);
    // The interpolation pose and motion state must match too, or Bullet could bring the old pose
    // back from them.
    body_->setInterpolationWorldTransform(t);
    motion_->setWorldTransform(t);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    syncedVersion_ = gameObject().poseVersion();
    // Needed before re-adding, since Bullet reads the body's flags then, and also for a body that
    // stays outside the world.
    UpdateMassProps();
    if (wasIn) EnterWorld();
}

}  // namespace lh
