#pragma once
// Queries and settings of the current world's physics, for game code.
#include "engine/physics/physics_types.h"

namespace lh {

struct Physics {
    // Casts a ray from `origin` along `direction` (any length, normalised here) for at most
    // `maxDistance` metres against the layers in `layerMask` (bit n = layer n; kAllLayers for
    // every layer). Fills `hit` with the nearest hit and returns true; false when nothing is hit.
    // Triggers are never hit, nor colliders that are disabled or whose object is inactive.
    // Poses of moved static and kinematic colliders are brought up to date first.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        int layerMask = kAllLayers, RaycastHit* hit = nullptr);

    // Whether a solid collider on a layer in `layerMask` may lie in the world box [min, max]:
    // true when the bounding box of one overlaps it (so it may say yes for a collider just
    // outside, never no for one inside). Triggers and inactive or disabled colliders do not count.
    static bool AnyColliderNear(const Vec3& min, const Vec3& max, int layerMask = kAllLayers);

    // Layer collision matrix: every pair of layers collides until told otherwise. With
    // `ignore`, bodies and colliders on layers `a` and `b` pass through each other, the
    // character controller passes through them, and triggers do not report them; rays are not
    // affected (they use their own mask). Takes effect at the next step or move.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // World gravity, m/s^2 (0, -9.81, 0).
    static Vec3 gravity();
};

}  // namespace lh
