/*
 * Builds the few objects the physics tests need: fixed boxes, a floor and balls that can move. The
 * box and the ball differ in that only the ball gets a Rigidbody. A test that wants a kinematic or
 * trigger version changes the returned object afterwards.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace lh::test {

inline GameObject& StaticBox(World& w, const std::string& name, Vec3 pos, Vec3 size, int layer = 0,
                             GameObject* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.SetLayer(layer);
    o.SetPosition(pos);
    o.AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
    return o;
}

// A floor whose top is at y = 0.
inline GameObject& Floor(World& w) {
    // Centre at -0.5 plus half the height of 1 gives the top at 0. It reaches 20 m from the origin
    // along x and z, on layer 0.
    return StaticBox(w, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
}

// Returns the body, not the object; callers reach the object through gameObject().
inline Rigidbody& DynamicBall(World& w, const std::string& name, Vec3 pos, float radius = 0.1f,
                              GameObject* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.SetPosition(pos);
    o.AddComponentWith<SphereCollider>([&](SphereCollider& s) { s.SetRadius(radius); });
    return o.AddComponent<Rigidbody>();
}

}  // namespace lh::test
