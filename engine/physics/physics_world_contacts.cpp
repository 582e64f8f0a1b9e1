// PhysicsWorld, part two: turning Bullet's contact manifolds into trigger entries and contact
// starts, and delivering them once the step is over.
#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace lh {

namespace {
// Contact points farther apart than this do not count as touching, metres.
constexpr float kContactSlopMetres = 0.005f;

bool IsDynamicBody(const PhysicsProxy* p) {
    return p->kind == PhysicsProxy::Kind::Body && !p->body->isKinematic();
}

// Calls `fn` on every component of `target` (and of `alsoTarget` when it is another object),
// stopping as soon as the object or the other collider's object is gone.
template <class Fn>
void SendTo(GameObject* target, GameObject* alsoTarget, const Handle<GameObject>& otherAlive,
            Fn fn) {
    for (GameObject* o : {target, alsoTarget == target ? nullptr : alsoTarget}) {
        if (!o) continue;
        Handle<GameObject> alive = o->handle();
        // By index: a callback may add components to its own object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            if (!alive || !otherAlive) return;
            fn(*o->components()[i]);
        }
    }
}

GameObject* BodyObjectOf(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? &rb->gameObject() : nullptr;
}
}  // namespace

void PhysicsWorld::CollectContacts(std::vector<Event>& events) {
    touchingNow_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const PhysicsProxy* pa = ProxyOf(a);
        const PhysicsProxy* pb = ProxyOf(b);
        if (!pa || !pb || !PairAllowed(a, b)) continue;  // stale manifolds of filtered pairs
        const bool trigger =
            pa->kind == PhysicsProxy::Kind::Trigger || pb->kind == PhysicsProxy::Kind::Trigger;
        if (!trigger && !IsDynamicBody(pa) && !IsDynamicBody(pb)) continue;
        const float slop = trigger ? 0.0f : kContactSlopMetres;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > slop) continue;
            Collider* ca = ColliderOf(a, pt.m_index0);
            Collider* cb = ColliderOf(b, pt.m_index1);
            if (!ca || !cb || ca == cb || !ca->isLive() || !cb->isLive()) continue;
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
            if (ca->sequence() > cb->sequence()) {
                std::swap(ca, cb);
                normal = -normal;
            }
            const PairKey key{ca->sequence(), cb->sequence()};
            if (!touchingNow_.insert(key).second || touching_.count(key)) continue;
            events.push_back({trigger, ca, cb, FromBt(pt.getPositionWorldOnB()), normal});
        }
    }
    touching_.swap(touchingNow_);
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.a->sequence() != y.a->sequence() ? x.a->sequence() < y.a->sequence()
                                                  : x.b->sequence() < y.b->sequence();
    });
}

void PhysicsWorld::Deliver(const std::vector<Event>& events) {
    // Handles first: a callback may destroy anything, even at once by loading a scene.
    struct Ready {
        const Event* e;
        Handle<GameObject> a, b;
    };
    std::vector<Ready> ready;
    ready.reserve(events.size());
    for (const Event& e : events)
        ready.push_back({&e, e.a->gameObject().handle(), e.b->gameObject().handle()});

    for (const Ready& r : ready) {
        if (!r.a || !r.b) continue;
        Collider& a = *r.e->a;
        Collider& b = *r.e->b;
        if (r.e->trigger) {
            SendTo(&a.gameObject(), BodyObjectOf(a), r.b,
                   [&](Component& c) { c.OnTriggerEnter(b); });
            if (!r.a || !r.b) continue;
            SendTo(&b.gameObject(), BodyObjectOf(b), r.a,
                   [&](Component& c) { c.OnTriggerEnter(a); });
            continue;
        }
        Rigidbody* ra = a.attachedRigidbody();
        Rigidbody* rb = b.attachedRigidbody();
        const Vec3 va = ra ? ra->velocity() : Vec3(0);
        const Vec3 vb = rb ? rb->velocity() : Vec3(0);
        Collision forA{&b,         rb,          rb ? &rb->gameObject() : &b.gameObject(),
                       r.e->point, r.e->normal, va - vb};
        Collision forB{&a,         ra,           ra ? &ra->gameObject() : &a.gameObject(),
                       r.e->point, -r.e->normal, vb - va};
        SendTo(&a.gameObject(), BodyObjectOf(a), r.b,
               [&](Component& c) { c.OnCollisionEnter(forA); });
        if (!r.a || !r.b) continue;
        SendTo(&b.gameObject(), BodyObjectOf(b), r.a,
               [&](Component& c) { c.OnCollisionEnter(forB); });
    }
}

}  // namespace lh
