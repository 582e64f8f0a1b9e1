/*
 * Passes static queries and layer settings on to the PhysicsWorld of whichever World is current at
 * the call, so game code needs no handle to either.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace lh {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit) {
    return PhysicsWorld::Of(World::current())
        .Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::AnyColliderNear(const Vec3& min, const Vec3& max, int layerMask) {
    return PhysicsWorld::Of(World::current()).AnyColliderNear(min, max, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Of(World::current()).IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0-31 counts as not ignored, in line with IgnoreLayerCollision, which leaves
    // the matrix alone for such a pair.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !PhysicsWorld::Of(World::current()).LayersCollide(a, b);
}

Vec3 Physics::gravity() { return Vec3(0, PhysicsWorld::kGravity, 0); }

}  // namespace lh
