#pragma once
// Plain records of the physics module: surface materials, ray hits and contacts.
#include <cstdint>

#include "engine/math/math.h"

namespace lh {

class Collider;
class GameObject;
class Rigidbody;

// Every layer: the mask a ray uses when it should hit everything.
inline constexpr int kAllLayers = -1;

// How a surface grips and bounces. Two touching surfaces use the average of each value.
struct PhysicMaterial {
    float friction = 0.6f;    // 0 = ice, 1 = rubber
    float bounciness = 0.0f;  // restitution, 0 = no bounce, 1 = keeps its speed
};

// The nearest hit of a ray.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    // The rigid body the collider belongs to (on its own object or an ancestor), or null.
    Rigidbody* rigidbody = nullptr;
    // The object of `rigidbody` when there is one, else the collider's own object.
    GameObject* object = nullptr;
    // For a StaticBoxes collider: which of its boxes was hit; -1 otherwise.
    int boxIndex = -1;
};

// What OnCollisionEnter receives, seen from the receiving collider.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
    GameObject* object = nullptr;    // the other body's object, else the other collider's
    Vec3 point{0};                   // contact point in world space
    Vec3 normal{0};                  // points from the other surface towards the receiver
    Vec3 relativeVelocity{0};        // receiver's velocity minus the other's, m/s
};

}  // namespace lh
