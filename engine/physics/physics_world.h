#pragma once
// The physics of one World: a Bullet dynamics world created on first use and stepped once per
// fixed step (0.02 s, one substep, gravity -9.81 on Y). It keeps Bullet's objects in step with
// the components: static and kinematic poses are synced before each step and ray (cheaply: only
// when some transform changed at all), dynamic poses are written back after each step, and the
// trigger entries and contact starts found by the step are delivered afterwards, on the main
// thread, ordered by the colliders' creation order. Callbacks may change anything (layers,
// parenting, enabling, destroying): events are collected first and delivered after.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace lh {

class Collider;
class Rigidbody;
class RagdollJoint;
class CharacterController;

// What a Bullet collision object stands for (its user pointer).
struct PhysicsProxy {
    enum class Kind { Static, Trigger, Body, Character };
    Kind kind = Kind::Static;
    Collider* collider = nullptr;  // Static, Trigger, Character
    Rigidbody* body = nullptr;     // Body
};

class PhysicsWorld : public WorldSystem {
public:
    static constexpr float kGravity = -9.81f;
    // Broadphase groups: static solids never pair with each other or with static triggers,
    // and the character only pairs with bodies and triggers (it sweeps for the rest).
    static constexpr int kGroupStatic = 1, kGroupBody = 2, kGroupStaticTrigger = 4,
                         kGroupBodyTrigger = 8, kGroupCharacter = 16;
    static constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
    static constexpr int kMaskBody = 31;
    static constexpr int kMaskStaticTrigger = kGroupBody | kGroupBodyTrigger | kGroupCharacter;
    static constexpr int kMaskBodyTrigger = 31;
    static constexpr int kMaskCharacter = kGroupBody | kGroupStaticTrigger | kGroupBodyTrigger;

    PhysicsWorld();
    ~PhysicsWorld() override;
    // The physics of `world`, created on first use.
    static PhysicsWorld& Of(World& world);

    void OnFixedStep(World& world, float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void Dump(nlohmann::json& record) override;

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 RaycastHit* hit);
    // Whether a live, solid collider on a layer in `layerMask` may lie in the world box
    // [min, max] (its bounding box overlaps it): a cheap test before finer queries.
    bool AnyColliderNear(const Vec3& min, const Vec3& max, int layerMask);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }

    // Brings static, trigger, character and kinematic poses (and teleported dynamic bodies) up
    // to date with their transforms. Cheap when no transform changed since the last call.
    void SyncPoses();
    // The Bullet world (benchmarks compare against its raw queries).
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

    // --- engine internals: registration by the components ---
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    // Re-homes a registered collider after its trigger flag, shape or owning body changed.
    void ReattachCollider(Collider& c);
    void AttachBody(Rigidbody& b);
    void DetachBody(Rigidbody& b);
    void AttachJoint(RagdollJoint& j);
    void DetachJoint(RagdollJoint& j);
    // Puts a collider's own object (static, trigger, character) at its transform's pose.
    void PlaceOwnObject(Collider& c);
    // Whether Bullet may pair these two objects now (liveness, layers, the CC's ignore rules).
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // What a Bullet object stands for (its user pointer); null for a null object.
    static const PhysicsProxy* ProxyOf(const btCollisionObject* object);
    // The collider a Bullet object (and compound child index) stands for, or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    void WakeBodies();
    uint64_t NextSequence() { return ++sequence_; }

private:
    struct PairKey {
        uint64_t a, b;  // collider sequences, a < b
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return k.a * 0x9E3779B97F4A7C15ull ^ k.b; }
    };
    struct Event {
        bool trigger;
        Collider* a;  // the lower creation order of the two
        Collider* b;
        Vec3 point, normal;  // normal from b towards a
    };

    void RefreshBodies();
    void RefreshJoints();
    void WriteBackDynamicPoses();
    void CollectContacts(std::vector<Event>& events);
    void Deliver(const std::vector<Event>& events);
    Rigidbody* NearestBody(GameObject& object) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<Collider*> colliders_;   // every registered collider
    std::vector<Collider*> ownObjects_;  // colliders with their own Bullet object
    std::vector<Rigidbody*> bodies_;
    std::vector<RagdollJoint*> joints_;
    uint32_t collides_[32];
    uint64_t sequence_ = 0;

    // The engine's global pose version when poses were last synced: unchanged means no
    // transform moved anywhere.
    unsigned long posesSeen_ = 0;
    std::vector<Collider*> movedScratch_;  // reused by SyncPoses, so syncing allocates nothing

    std::unordered_set<PairKey, PairHash> touching_;  // pairs touching after the last step
    std::unordered_set<PairKey, PairHash> touchingNow_;
    std::vector<Event> events_;
};

}  // namespace lh
