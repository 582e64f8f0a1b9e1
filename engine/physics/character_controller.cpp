#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace lh {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 3;
constexpr float kMinMoveMetres = 1e-6f;
constexpr float kMaxFallSpeed = 50.0f;           // m/s
constexpr float kPenetrationTolerance = 0.001f;  // metres of overlap left alone
// Probe for the real surface under an edge contact: start this high, this far in, metres.
constexpr float kProbeRise = 0.05f;
constexpr float kProbeInset = 0.02f;
constexpr float kProbeLength = 0.15f;
// A surface this much above a step from the ground still counts as the step, metres.
constexpr float kStepSlack = 0.02f;
// A surface whose normal is this close to square with the motion is being moved along, not
// into: a sweep ignores it. Up and down, walls are that (and so are the seams where two wall
// boxes meet, which a capsule brushing the wall would otherwise catch on as a lip).
constexpr float kAlongSurface = 1e-3f;
constexpr float kAlongWallVertically = 0.2f;

// What blocks the mover: static and kinematic solids on layers that collide with its own.
bool Blocks(const btCollisionObject* other, const btCollisionObject* self, int selfLayer,
            const PhysicsWorld& physics, int childIndex, bool childKnown) {
    if (other == self) return false;
    const PhysicsProxy* p = PhysicsWorld::ProxyOf(other);
    if (!p || p->kind == PhysicsProxy::Kind::Trigger) return false;
    if (p->kind == PhysicsProxy::Kind::Body) {
        if (!p->body->isKinematic() || !p->body->gameObject().activeInHierarchy()) return false;
        if (!childKnown) return true;
        const Collider* c = PhysicsWorld::ColliderOf(other, childIndex);
        return c && c->isLive() && physics.LayersCollide(selfLayer, c->gameObject().layer());
    }
    return p->collider->isLive() &&
           physics.LayersCollide(selfLayer, p->collider->gameObject().layer());
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                  int layer, const PhysicsWorld& physics, float grazing)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          layer_(layer),
          physics_(physics),
          dir_((to - from).normalized()),
          grazing_(grazing) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, layer_,
                      physics_, -1, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!Blocks(r.m_hitCollisionObject, self_, layer_, physics_, child, true))
            return m_closestHitFraction;
        const btVector3 n =
            inWorld ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we are moving away from or along do not stop us (we may start touching).
        if (n.dot(dir_) > -grazing_) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, inWorld);
    }

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& physics_;
    btVector3 dir_;
    float grazing_;
};

class ProbeCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ProbeCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                  int layer, const PhysicsWorld& physics)
        : ClosestRayResultCallback(from, to), self_(self), layer_(layer), physics_(physics) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, layer_,
                      physics_, -1, false);
    }

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& physics_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* self, int layer, const PhysicsWorld& physics)
        : self_(self), layer_(layer), physics_(physics) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, layer_,
                      physics_, -1, false);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        const float depth = -cp.getDistance();
        if (depth <= kPenetrationTolerance) return 0;
        const bool selfIsA = w0->getCollisionObject() == self_;
        const btCollisionObject* other =
            selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        const int child = selfIsA ? i1 : i0;
        if (!Blocks(other, self_, layer_, physics_, child, true)) return 0;
        const Collider* c = PhysicsWorld::ColliderOf(other, child);
        if (c && !c->pushesCharacters()) return 0;
        // m_normalWorldOnB points from B towards A.
        const Vec3 n = FromBt(cp.m_normalWorldOnB) * (selfIsA ? 1.0f : -1.0f);
        const Vec3 want = n * depth;
        // Keep the deepest push along each axis, so several contacts do not add up.
        for (int k = 0; k < 3; ++k)
            if (std::abs(want[k]) > std::abs(push[k])) push[k] = want[k];
        return 0;
    }
    Vec3 push{0};

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& physics_;
};
}  // namespace

void CharacterController::SetRadius(float metres) {
    radius_ = std::max(0.01f, metres);
    ShapeChanged();
}

void CharacterController::SetHeight(float metres) {
    height_ = std::max(0.02f, metres);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vec3&) const {
    return std::make_unique<btCapsuleShape>(radius_, std::max(0.0f, height_ - 2 * radius_));
}

void CharacterController::DumpTo(nlohmann::json& record) const { record["grounded"] = grounded_; }

Vec3 CharacterController::CapsuleCenter() const { return gameObject().position() + center(); }

void CharacterController::PlaceCapsule(const Vec3& capsuleCenter) {
    gameObject().SetPosition(capsuleCenter - center());
    if (physics()) physics()->PlaceOwnObject(*this);
}

CharacterController::SweepHit CharacterController::Sweep(const Vec3& from, const Vec3& to,
                                                         float grazing) const {
    SweepHit out;
    if (glm::length(to - from) < kMinMoveMetres || !physics() || !object_) return out;
    const btVector3 a = ToBt(from), b = ToBt(to);
    SweepCallback cb(a, b, object_.get(), gameObject().layer(), *physics(), grazing);
    const btQuaternion q = btQuaternion::getIdentity();
    physics()->bullet().convexSweepTest(static_cast<const btConvexShape*>(shape_.get()),
                                        btTransform(q, a), btTransform(q, b), cb);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.fraction = cb.m_closestHitFraction;
    out.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    out.point = FromBt(cb.m_hitPointWorld);
    return out;
}

Vec3 CharacterController::SweepTo(const Vec3& from, const Vec3& to, float grazing) const {
    const SweepHit h = Sweep(from, to, grazing);
    if (!h.hit) return to;
    const float len = glm::length(to - from);
    const float travel = std::max(0.0f, h.fraction * len - skinWidth);
    return from + (to - from) / len * travel;
}

Vec3 CharacterController::Slide(Vec3 pos, Vec3 delta, bool* blocked) const {
    const Vec3 original = delta;
    const float cosLimit = std::cos(glm::radians(slopeLimit));
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(delta);
        if (len < kMinMoveMetres) break;
        const SweepHit h = Sweep(pos, pos + delta, kAlongSurface);
        if (!h.hit) {
            pos += delta;
            break;
        }
        const Vec3 dir = delta / len;
        const float travel = std::max(0.0f, h.fraction * len - skinWidth);
        pos += dir * travel;
        Vec3 n = h.normal;
        if (n.y < cosLimit) {
            // A wall or a too steep slope: slide along it without being lifted.
            *blocked = true;
            n.y = 0;
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
        }
        Vec3 rest = dir * (len - travel);
        rest -= n * glm::dot(rest, n);
        if (glm::dot(rest, original) <= 0) break;  // would turn back: a corner
        delta = rest;
    }
    return pos;
}

Vec3 CharacterController::Depenetrate(Vec3 pos) const {
    if (!physics() || !object_) return pos;
    for (int i = 0; i < kDepenetrateIterations; ++i) {
        object_->setWorldTransform(ToBt(pos, Quat(1, 0, 0, 0)));
        OverlapCallback cb(object_.get(), gameObject().layer(), *physics());
        physics()->bullet().contactTest(object_.get(), cb);
        if (glm::length(cb.push) < kPenetrationTolerance) break;
        // Out along the push only as far as nothing else stands (a door swinging into the
        // player moves them aside, never into the wall behind them).
        pos = SweepTo(pos, pos + cb.push, kAlongSurface);
    }
    return pos;
}

bool CharacterController::WalkableBelow(const SweepHit& hit, const Vec3& pos,
                                        float* surfaceY) const {
    const float cosLimit = std::cos(glm::radians(slopeLimit));
    *surfaceY = hit.point.y;
    if (hit.normal.y >= cosLimit) return true;
    if (hit.normal.y <= 0) return false;
    // The capsule's round bottom rests on an edge (a stair nosing): look at the real surface
    // just past the edge, away from the capsule's axis.
    Vec3 outward(hit.point.x - pos.x, 0, hit.point.z - pos.z);
    if (glm::length(outward) > 1e-5f) outward = glm::normalize(outward) * kProbeInset;
    const Vec3 from = hit.point + outward + kUp * kProbeRise;
    const btVector3 a = ToBt(from), b = ToBt(from - kUp * kProbeLength);
    ProbeCallback cb(a, b, object_.get(), gameObject().layer(), *physics());
    physics()->bullet().rayTest(a, b, cb);
    if (cb.hasHit()) *surfaceY = cb.m_hitPointWorld.y();
    return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= cosLimit;
}

bool CharacterController::MoveOnce(Vec3& pos, const Vec3& delta, bool allowStep,
                                   bool* steepLanding) {
    const Vec3 start = pos;
    const Vec3 horizontal(delta.x, 0, delta.z);
    const float vertical = delta.y;
    const bool wasGrounded = grounded_;
    float lifted = 0;
    if (allowStep && wasGrounded && stepOffset > 0 && glm::length(horizontal) > kMinMoveMetres) {
        const Vec3 up = SweepTo(pos, pos + kUp * stepOffset, kAlongWallVertically);
        lifted = up.y - pos.y;
        pos = up;
    }
    bool blocked = false;
    pos = Slide(pos, horizontal, &blocked);
    if (vertical > 0) pos = SweepTo(pos, pos + kUp * vertical, kAlongWallVertically);
    const float fall = std::max(0.0f, -vertical);
    const float snap = (wasGrounded && vertical <= 0) ? stepOffset : 0.0f;
    const float down = lifted + fall + snap;
    const SweepHit h = down > 0 ? Sweep(pos, pos - kUp * down, kAlongWallVertically) : SweepHit{};
    if (h.hit) {
        pos.y -= std::max(0.0f, h.fraction * down - skinWidth);
        float surfaceY = 0;
        grounded_ = WalkableBelow(h, pos, &surfaceY);
        if (!grounded_ && lifted > 0 && pos.y > start.y + 1e-4f) *steepLanding = true;
        // The round bottom can rest on the edge of a top higher than a step (a box's rim, with
        // the capsule still half below it); standing there would climb it by steps over the
        // next frames. Only a surface within a step of the ground walked from counts.
        if (grounded_ && lifted > 0 && wasGrounded && surfaceY > groundY_ + stepOffset + kStepSlack)
            *steepLanding = true;
        if (grounded_ && !*steepLanding) groundY_ = surfaceY;
    } else {
        pos.y -= lifted + fall;
        grounded_ = false;
    }
    hitSides_ = blocked;
    return grounded_;
}

bool CharacterController::Move(const Vec3& delta) {
    if (!physics() || !object_) {
        gameObject().SetPosition(gameObject().position() + delta);
        return false;
    }
    physics()->SyncPoses();  // doors and lifts where they are now
    const Vec3 before = CapsuleCenter();
    const Vec3 start = Depenetrate(before);
    const bool wasGrounded = grounded_;
    Vec3 pos = start;
    bool steep = false;
    MoveOnce(pos, delta, true, &steep);
    if (steep) {
        // The step would have put us on a slope too steep to stand on: walk without it.
        grounded_ = wasGrounded;
        pos = start;
        MoveOnce(pos, delta, false, &steep);
    }
    PlaceCapsule(pos);
    const float dt = gameObject().world().deltaTime();
    velocity_ = dt > 0 ? (pos - before) / dt : Vec3(0);
    return grounded_;
}

bool CharacterController::SimpleMove(const Vec3& velocity) {
    const float dt = gameObject().world().deltaTime();
    if (!(dt > 0)) return grounded_;
    verticalSpeed_ = std::max(-kMaxFallSpeed, verticalSpeed_ + PhysicsWorld::kGravity * dt);
    Move(Vec3(velocity.x * dt, verticalSpeed_ * dt, velocity.z * dt));
    if (grounded_) verticalSpeed_ = 0;
    return grounded_;
}

void CharacterController::Teleport(const Vec3& position) {
    verticalSpeed_ = 0;
    grounded_ = false;
    groundY_ = -1e9f;
    velocity_ = Vec3(0);
    gameObject().SetPosition(position);
    if (physics()) physics()->PlaceOwnObject(*this);
}

}  // namespace lh
