#pragma once
// A rigid body: the colliders on its object and on descendants without a body of their own move
// as one. Dynamic bodies are moved by the simulation, which writes their world pose back to the
// transform after each step; a kinematic body follows its transform (parent it under a moving
// hold point and it moves along). Moving a dynamic body's transform, or any ancestor of it,
// moves the body by that much before the next step and keeps its velocity: a dropped item still
// parented to the hand follows the hand until something unparents it.
//
// Setters take effect at once. A body whose object is inactive leaves the simulation until the
// object is active again.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"

class btRigidBody;
class btCompoundShape;
class btDefaultMotionState;

namespace lh {

class Collider;
class PhysicsWorld;
struct PhysicsProxy;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    void Awake() override;
    void OnDestroy() override;
    // Adds "kinematic" and a "rigidbody" record (mass, gravity, velocity).
    void DumpTo(nlohmann::json& record) const override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    bool isKinematic() const { return isKinematic_; }
    // Kinematic bodies ignore forces and follow their transform; switching back to dynamic
    // starts from rest.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Linear velocity, m/s (zero while kinematic).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    Vec3 angularVelocity() const;  // radians/s
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    // A change of velocity applied at once (impulse / mass), m/s.
    void AddVelocityChange(const Vec3& deltaV);
    void WakeUp();
    bool isSleeping() const;

    // The Bullet body (engine internals and benchmarks); null before Awake.
    btRigidBody* bullet() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    friend class Collider;

    void RebuildShape();
    void ApplyMode();
    void UpdateMassProps();
    // Adds the body to the Bullet world and applies the mass props again (adding resets gravity).
    void EnterWorld();
    bool CollidersChanged() const;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<PhysicsProxy> proxy_;
    // Solid colliders in compound child order, with the liveness they had when it was built.
    std::vector<Collider*> solids_;
    std::vector<bool> solidLive_;
    std::vector<Collider*> children_;  // compound child index -> collider
    bool inWorld_ = false;
    bool shapeDirty_ = false;
    unsigned long syncedVersion_ = 0;
    int depth_ = 0;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace lh
