/*
 * Mirrors colliders, rigid bodies and ragdoll joints into a Bullet dynamics world and carries the
 * results back. A solid collider under a body becomes part of that body's compound shape; any
 * other collider gets a Bullet object of its own. The user pointer of each leads to a
 * PhysicsProxy, through which filters, rays and contact callbacks find the engine side again. A
 * fixed step pulls changed poses in, refreshes bodies and joints, simulates, writes dynamic poses
 * back and then delivers events.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/physics/rigidbody.h"

namespace lh {

namespace {
// Longest ray we cast, metres; "infinite" rays are clamped to it.
constexpr float kMaxRayMetres = 10000.0f;
// Scale difference on an axis up to which a collider keeps its built shape: 1.00005 against 1
// keeps it, 1.01 rebuilds it.
constexpr float kScaleEpsilon = 1e-4f;
constexpr float kAngularDamping = 0.05f;

// Unity-like surface combination: the average of both friction and both bounciness values.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // The index names the child shape touched, so a body made of several colliders uses the
    // material of the one in contact. Friction 0.6 against 0.2 gives 0.4. Bullet calls this only
    // when one of the objects has CF_CUSTOM_MATERIAL_CALLBACK set.
    const Collider* c0 = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
    if (c0 && c1) {
        cp.m_combinedFriction = 0.5f * (c0->material().friction + c1->material().friction);
        cp.m_combinedRestitution = 0.5f * (c0->material().bounciness + c1->material().bounciness);
    }
    return true;
}

// Pairs objects only while both are live and their layers collide, read at every step.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld& physics)
        : btCollisionDispatcher(config), physics_(physics) {}
    // Bullet's own test runs first and drops pairs in which neither object is active, which is why
    // sleeping bodies must be woken when static colliders change.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && physics_.PairAllowed(a, b);
    }

private:
    const PhysicsWorld& physics_;
};

// Multiplies local scales up the parent chain axis by axis, without regard to rotation between
// levels: (2, 1, 1) above (1, 3, 1) gives (2, 3, 1).
Vec3 LossyScale(const GameObject& o) {
    Vec3 s(1);
    for (const GameObject* p = &o; p; p = p->parent()) s *= p->localScale();
    return s;
}

bool InSubtree(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Nearest hit among live, non-trigger colliders whose layer is in the mask.
class EngineRayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit EngineRayCallback(uint32_t mask) : mask_(mask) {}
    // Stands in for Bullet's group and mask test. A body's colliders can sit on child objects with
    // different layers, so the body as a whole gets no verdict yet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p =
            PhysicsWorld::ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p || p->kind == PhysicsProxy::Kind::Trigger) return false;
        if (p->kind == PhysicsProxy::Kind::Body) return true;  // children are checked per hit
        return p->collider->isLive() && ((mask_ >> p->collider->gameObject().layer()) & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so a
        // surface behind this one can still be found.
        if (!c) return m_closestHitFraction;
        if (PhysicsWorld::ProxyOf(r.m_collisionObject)->kind == PhysicsProxy::Kind::Body &&
            (!c->isLive() || !((mask_ >> c->gameObject().layer()) & 1u)))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        childIndex = child;
        return r.m_hitFraction;
    }
    btVector3 normal{0, 0, 0};
    Collider* collider = nullptr;
    int childIndex = -1;

private:
    uint32_t mask_;
};
}  // namespace

namespace {
constexpr int kContactPoolSize = 256;
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (about 4 MB made
    // up front); a scene's overlapping pairs are a few dozen, and past the pool Bullet
    // allocates one by one.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(btVector3(0, kGravity, 0));
    // Static AABBs are refreshed by us when they move, not every step.
    dynamics_->setForceUpdateAllAabbs(false);
    // A global of Bullet's, shared by all worlds; the callback needs no world of its own because
    // it finds the colliders through the user pointers.
    gContactAddedCallback = CombineMaterials;
    std::fill(std::begin(collides_), std::end(collides_), 0xFFFFFFFFu);
}

// Detaching erases from the member lists, so each loop walks a copy. Joints go first because
// constraints refer to bodies, and colliders go before bodies so that DetachBody finds none to
// re-attach.
PhysicsWorld::~PhysicsWorld() {
    // Normally every component has detached by now (objects go before systems).
    for (RagdollJoint* j : std::vector<RagdollJoint*>(joints_)) DetachJoint(*j);
    for (Collider* c : std::vector<Collider*>(colliders_)) DetachCollider(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) DetachBody(*b);
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.GetOrAddSystem<PhysicsWorld>(); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Line("physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                  ") names a layer outside 0-31; ignored");
        return;
    }
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5
        // of row 3 and bit 3 of row 5.
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::NearestBody(GameObject& object) const {
    // Only bodies with physics_ set count. DetachBody clears it before re-attaching colliders,
    // which makes them look past the leaving body to one farther up or to none.
    for (GameObject* o = &object; o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->physics_) return rb;
    return nullptr;
}

// Takes one of two routes: a solid with a body above it joins that body's compound, while a
// character, trigger or static collider gets its own Bullet object and proxy.
void PhysicsWorld::AttachCollider(Collider& c) {
    GameObject& o = c.gameObject();
    const bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
    c.physics_ = this;
    // A character never joins a body, even with a Rigidbody above it, and its shape is built at
    // scale 1.
    c.shapeScale_ = character ? Vec3(1) : LossyScale(o);
    c.shape_ = c.BuildShape(c.shapeScale_);
    c.body_ = character ? nullptr : NearestBody(o);
    if (c.body_ && !c.isTrigger_) {
        c.body_->solids_.push_back(&c);
        c.body_->RebuildShape();
        return;
    }
    c.proxy_ = std::make_unique<PhysicsProxy>();
    c.proxy_->collider = &c;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& co = *c.object_;
    co.setCollisionShape(c.shape_.get());
    co.setUserPointer(c.proxy_.get());
    int group, mask, flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (character) {
        c.proxy_->kind = PhysicsProxy::Kind::Character;
        group = kGroupCharacter;
        mask = kMaskCharacter;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Kept active so that the pair test still runs against a sleeping body.
        co.setActivationState(DISABLE_DEACTIVATION);
    } else if (c.isTrigger_) {
        c.proxy_->kind = PhysicsProxy::Kind::Trigger;
        group = c.body_ ? kGroupBodyTrigger : kGroupStaticTrigger;
        mask = c.body_ ? kMaskBodyTrigger : kMaskStaticTrigger;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        co.setActivationState(DISABLE_DEACTIVATION);
    } else {
        c.proxy_->kind = PhysicsProxy::Kind::Static;
        group = kGroupStatic;
        mask = kMaskStatic;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        co.setActivationState(ISLAND_SLEEPING);
    }
    co.setCollisionFlags(flags);
    // The pose comes before adding, since Bullet takes the first bounding box from it. shapeScale_
    // is fresh, so this call does not rebuild the shape again.
    PlaceOwnObject(c);
    dynamics_->addCollisionObject(&co, group, mask);
    ownObjects_.push_back(&c);
    // Sleeping bodies would otherwise not notice a static collider that appears in or under them.
    if (c.proxy_->kind == PhysicsProxy::Kind::Static) WakeBodies();
}

// Undoes AttachCollider; a second call returns at once because physics_ is null by then. The shape
// is freed only after its Bullet object is gone or its body has been rebuilt.
void PhysicsWorld::DetachCollider(Collider& c) {
    if (c.physics_ != this) return;
    if (c.object_) {
        dynamics_->removeCollisionObject(c.object_.get());
        std::erase(ownObjects_, &c);
        c.object_.reset();
        c.proxy_.reset();
        // A body asleep on this collider has to wake, or it would stay hanging in the air.
        WakeBodies();
    } else if (c.body_) {
        Rigidbody& b = *c.body_;
        std::erase(b.solids_, &c);
        b.RebuildShape();
    }
    c.body_ = nullptr;
    c.shape_.reset();
    c.physics_ = nullptr;
    std::erase(colliders_, &c);
}

// Picks up a changed shape, trigger flag, scale or body by starting over. The collider moves to
// the end of colliders_, so callers must not be iterating that list directly; sequence_ stays, and
// with it the callback order.
void PhysicsWorld::ReattachCollider(Collider& c) {
    if (c.physics_ != this) return;
    DetachCollider(c);
    AttachCollider(c);
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
    if (!c.object_) return;
    GameObject& o = c.gameObject();
    btTransform t;
    if (c.proxy_->kind == PhysicsProxy::Kind::Character) {
        t = ToBt(o.position() + c.center(), Quat(1, 0, 0, 0));
    } else {
        const Vec3 scale = LossyScale(o);
        if (glm::any(glm::greaterThan(glm::abs(scale - c.shapeScale_), Vec3(kScaleEpsilon)))) {
            ReattachCollider(c);  // rebuilds the shape at the new scale and places it
            return;
        }
        const Quat q = o.rotation();
        // The offset is scaled, then rotated: center (1, 0, 0) at scale 2, turned 90 degrees about
        // y, puts the shape at (0, 0, -2) from the object.
        t = ToBt(o.position() + q * (c.center() * scale), q);
    }
    c.object_->setWorldTransform(t);
    c.object_->setInterpolationWorldTransform(t);
    if (c.object_->getBroadphaseHandle()) dynamics_->updateSingleAabb(c.object_.get());
    c.syncedVersion_ = o.poseVersion();
}

void PhysicsWorld::AttachBody(Rigidbody& b) {
    if (b.physics_) return;
    GameObject& o = b.gameObject();
    // Set before the search below, as NearestBody passes over bodies without it.
    b.physics_ = this;
    bodies_.push_back(&b);
    const btTransform t = ToBt(o.position(), o.rotation());
    b.motion_ = std::make_unique<btDefaultMotionState>(t);
    b.compound_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, b.motion_.get(), b.compound_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.proxy_ = std::make_unique<PhysicsProxy>();
    b.proxy_->kind = PhysicsProxy::Kind::Body;
    b.proxy_->body = &b;
    b.body_->setUserPointer(b.proxy_.get());
    b.body_->setCollisionFlags(b.body_->getCollisionFlags() |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.body_->setDamping(0, kAngularDamping);
    b.syncedVersion_ = o.poseVersion();
    // Claim the colliders of this subtree that now belong to this body.
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        if (dynamic_cast<CharacterController*>(c) || !InSubtree(c->gameObject(), o)) continue;
        // A collider under a nested body keeps that nearer one. One that was static, or belonged
        // to a body farther up, moves here; the loop walks a copy because re-attaching reorders
        // colliders_.
        if (NearestBody(c->gameObject()) != c->body_) ReattachCollider(*c);
    }
    b.RebuildShape();
    b.ApplyMode();
    if (o.activeInHierarchy()) b.EnterWorld();
}

// Takes the body out, then re-attaches its colliders to a body farther up or as objects of their
// own. Joints are released first because a constraint points at the Bullet body.
void PhysicsWorld::DetachBody(Rigidbody& b) {
    if (b.physics_ != this) return;
    for (RagdollJoint* j : joints_) {
        if (j->connected_ == &b) {
            j->Release();
            j->connected_ = nullptr;
        } else if (j->constraint_ && j->GetComponent<Rigidbody>() == &b) {
            j->Release();
        }
    }
    if (b.inWorld_) dynamics_->removeRigidBody(b.body_.get());
    b.inWorld_ = false;
    b.physics_ = nullptr;  // so the colliders below look past it
    std::erase(bodies_, &b);
    std::vector<Collider*> mine;
    for (Collider* c : colliders_)
        if (c->body_ == &b) mine.push_back(c);
    b.solids_.clear();
    b.children_.clear();
    // The Bullet body goes before the compound and motion state it holds pointers to.
    b.body_.reset();
    b.compound_.reset();
    b.motion_.reset();
    b.proxy_.reset();
    for (Collider* c : mine) {
        // With body_ null, DetachCollider does not try to rebuild the body whose Bullet parts are
        // gone.
        c->body_ = nullptr;
        ReattachCollider(*c);
    }
}

void PhysicsWorld::AttachJoint(RagdollJoint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
    j.physics_ = this;
    j.TryBuild();
}

void PhysicsWorld::DetachJoint(RagdollJoint& j) {
    j.Release();
    j.physics_ = nullptr;
    std::erase(joints_, &j);
}

// Joints go first, then colliders, then bodies, since each depends on the next. Colliders on child
// objects are left to DetachBody, which re-attaches them.
void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Take the whole object out at once, so its colliders do not fall back to static first.
    for (const auto& comp : object.components()) {
        if (auto* j = dynamic_cast<RagdollJoint*>(comp.get()); j && j->physics_ == this)
            DetachJoint(*j);
    }
    for (const auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->physics_ == this) {
            if (c->body_ && &c->body_->gameObject() == &object) {
                std::erase(c->body_->solids_, c);  // the body goes next; skip its rebuild
                c->body_ = nullptr;
            }
            DetachCollider(*c);
        }
    }
    for (const auto& comp : object.components())
        if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->physics_ == this)
            DetachBody(*b);
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const PhysicsProxy* pa = ProxyOf(a);
    const PhysicsProxy* pb = ProxyOf(b);
    if (!pa || !pb) return true;
    // A body is judged by its own object's layer and active state, whatever layers its child
    // colliders are on; other kinds are judged by their collider.
    auto objectOf = [](const PhysicsProxy* p) -> const GameObject* {
        if (p->kind == PhysicsProxy::Kind::Body) {
            const GameObject& o = p->body->gameObject();
            return o.activeInHierarchy() ? &o : nullptr;
        }
        return p->collider->isLive() ? &p->collider->gameObject() : nullptr;
    };
    const GameObject* oa = objectOf(pa);
    const GameObject* ob = oa ? objectOf(pb) : nullptr;
    return ob && LayersCollide(oa->layer(), ob->layer());
}

const PhysicsProxy* PhysicsWorld::ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

// For a body, `childIndex` picks from children_, which must follow the order of the compound's
// child shapes. An index out of range falls back to the first child, and a body with no children
// gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsProxy* p = ProxyOf(object);
    if (!p) return nullptr;
    if (p->kind != PhysicsProxy::Kind::Body) return p->collider;
    const auto& children = p->body->children_;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[childIndex];
    return children.empty() ? nullptr : children.front();
}

void PhysicsWorld::WakeBodies() {
    for (Rigidbody* b : bodies_)
        if (b->inWorld_ && !b->isKinematic_) b->body_->activate(true);
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::SyncPoses() {
    // One counter covers all objects, so when nothing has moved since the last call this returns
    // at once; that makes it cheap to call before every ray.
    const unsigned long now = GameObject::globalPoseVersion();
    if (now == posesSeen_) return;
    posesSeen_ = now;
    bool staticMoved = false;
    // Collect first: placing a collider whose scale changed rebuilds it, which moves it to the
    // end of ownObjects_ and would make an index walk skip its neighbour.
    movedScratch_.clear();
    for (Collider* c : ownObjects_)
        if (c->gameObject().poseVersion() != c->syncedVersion_) movedScratch_.push_back(c);
    for (Collider* c : movedScratch_) {
        staticMoved |= c->proxy_->kind == PhysicsProxy::Kind::Static;
        PlaceOwnObject(*c);
    }
    for (Rigidbody* b : bodies_) {
        GameObject& o = b->gameObject();
        const unsigned long v = o.poseVersion();
        if (v == b->syncedVersion_) continue;
        b->syncedVersion_ = v;
        const btTransform t = ToBt(o.position(), o.rotation());
        // Bullet reads a kinematic body's pose from its motion state during the step; the body's
        // own transform is set too, so a ray cast before then sees the new place.
        b->motion_->setWorldTransform(t);
        b->body_->setWorldTransform(t);
        // A kinematic body keeps its old interpolation pose, because Bullet takes its velocity
        // from the difference: 0.1 m in a 0.02 s step pushes others at 5 m/s.
        if (!b->isKinematic_) {
            // Teleported, or carried along by a moving parent: keep the velocity.
            b->body_->setInterpolationWorldTransform(t);
            b->body_->activate(true);
        }
        if (b->inWorld_) dynamics_->updateSingleAabb(b->body_.get());
    }
    if (staticMoved) WakeBodies();
}

void PhysicsWorld::RefreshBodies() {
    for (Rigidbody* b : bodies_) {
        const bool want = b->gameObject().activeInHierarchy();
        if (want && !b->inWorld_) {
            b->EnterWorld();
        } else if (!want && b->inWorld_) {
            dynamics_->removeRigidBody(b->body_.get());
            b->inWorld_ = false;
        }
        if (b->CollidersChanged()) b->RebuildShape();
    }
}

// A constraint is in the Bullet world only while both its bodies are, so this must run after
// RefreshBodies has settled inWorld_. Joints still without a constraint are tried again here.
void PhysicsWorld::RefreshJoints() {
    for (RagdollJoint* j : joints_) {
        if (!j->constraint_) j->TryBuild();
        if (!j->constraint_) continue;
        Rigidbody* a = j->GetComponent<Rigidbody>();
        const bool want = a && a->inWorld_ && j->connected_ && j->connected_->inWorld_;
        // `true` turns off collisions between the two linked bodies, which may overlap at the
        // joint.
        if (want && !j->inWorld_) dynamics_->addConstraint(j->constraint_, true);
        if (!want && j->inWorld_) dynamics_->removeConstraint(j->constraint_);
        j->inWorld_ = want;
    }
}

void PhysicsWorld::WriteBackDynamicPoses() {
    std::vector<Rigidbody*> moved;
    for (Rigidbody* b : bodies_) {
        // A sleeping body has not moved and a kinematic one is driven by its object, so neither
        // has a new pose to write.
        if (!b->inWorld_ || b->isKinematic_ || !b->body_->isActive()) continue;
        b->depth_ = Depth(b->gameObject());
        moved.push_back(b);
    }
    // Parents first, so a child's world pose is set against its parent's new pose.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Rigidbody* x, const Rigidbody* y) { return x->depth_ < y->depth_; });
    for (Rigidbody* b : moved) {
        const btTransform& t = b->body_->getWorldTransform();
        b->gameObject().SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    }
    // Read after all poses are written, as moving a parent also moves its children. Without this
    // the next SyncPoses would take the simulated motion for a teleport.
    for (Rigidbody* b : moved) b->syncedVersion_ = b->gameObject().poseVersion();
}

// ---------------------------------------------------------------- step and queries

void PhysicsWorld::OnFixedStep(World&, float dt) {
    // Order matters: poses first, so bodies enter the world where their objects are; joints after
    // bodies; write-back before delivery, so callbacks see the new poses.
    SyncPoses();
    RefreshBodies();
    RefreshJoints();
    // Zero substeps makes Bullet advance by exactly `dt` in one step, without its own time
    // accumulator.
    dynamics_->stepSimulation(dt, 0);
    WriteBackDynamicPoses();
    CollectContacts(events_);
    // Delivery walks a local list, so nothing a callback does to events_ can disturb it.
    std::vector<Event> events;
    events.swap(events_);
    Deliver(events);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           int layerMask, RaycastHit* hit) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails too; a zero direction has no heading to
    // normalise.
    if (!(maxDistance > 0) || !(len > 1e-6f) || !std::isfinite(len)) return false;
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kMaxRayMetres);
    SyncPoses();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * dist);
    EngineRayCallback cb(static_cast<uint32_t>(layerMask));
    dynamics_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    if (hit) {
        *hit = RaycastHit{};
        // The fraction is of the clamped length: 0.25 on a 50 m ray is 12.5 m.
        hit->distance = cb.m_closestHitFraction * dist;
        hit->point = origin + dir * hit->distance;
        hit->normal = cb.normal.length2() > 0 ? glm::normalize(FromBt(cb.normal)) : -dir;
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->attachedRigidbody();
        hit->object = hit->rigidbody ? &hit->rigidbody->gameObject() : &cb.collider->gameObject();
        const PhysicsProxy* p = ProxyOf(cb.m_collisionObject);
        // A body's child index names a collider, not a box within it, so it is not passed on.
        hit->boxIndex = p->kind == PhysicsProxy::Kind::Body ? -1 : cb.childIndex;
    }
    return true;
}

bool PhysicsWorld::AnyColliderNear(const Vec3& min, const Vec3& max, int layerMask) {
    // Every overlapping broadphase proxy is visited (Bullet's tree walk does not stop early).
    struct Finder : btBroadphaseAabbCallback {
        explicit Finder(uint32_t mask) : mask_(mask) {}
        bool Takes(const Collider* c) const {
            return c && !c->isTrigger() && c->isLive() && ((mask_ >> c->gameObject().layer()) & 1u);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            const PhysicsProxy* p =
                ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (found || !p) return true;
            // The box tested is that of the whole compound, so a matching solid counts even if
            // another part of the body is what overlaps.
            if (p->kind == PhysicsProxy::Kind::Body) {
                for (const Collider* c : p->body->solids_) found = found || Takes(c);
            } else {
                found = Takes(p->collider);
            }
            return true;
        }
        uint32_t mask_;
        bool found = false;
    };
    // Bounding boxes of moved static colliders are stale until this has run.
    SyncPoses();
    Finder finder(static_cast<uint32_t>(layerMask));
    dynamics_->getBroadphase()->aabbTest(ToBt(min), ToBt(max), finder);
    return finder.found;
}

// Counts all registered bodies, in the Bullet world or not; a dynamic body that sleeps is in both
// `dynamic` and `sleeping`.
void PhysicsWorld::Dump(nlohmann::json& record) {
    size_t dynamic = 0, sleeping = 0;
    for (Rigidbody* b : bodies_) {
        if (!b->isKinematic_) ++dynamic;
        if (b->isSleeping()) ++sleeping;
    }
    record["physics"] = {{"colliders", colliders_.size()},
                         {"bodies", bodies_.size()},
                         {"dynamic", dynamic},
                         {"sleeping", sleeping},
                         {"touching", touching_.size()}};
}

}  // namespace lh
