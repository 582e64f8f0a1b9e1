#pragma once
// The walking capsule of the player: an upright capsule that moves by collide-and-slide against
// static and kinematic colliders (dynamic bodies and triggers do not block it), climbs steps up
// to `stepOffset`, treats surfaces steeper than `slopeLimit` as walls and applies gravity itself.
// It is a collider too: it is hit by rays, bodies bump into it, and it enters triggers (the
// trigger's object gets OnTriggerEnter with this controller as `other`).
//
// The capsule stays upright whatever the object's rotation; `center` is an offset in metres
// from the object's position, and the object's scale is ignored.
#include "engine/physics/collider.h"

namespace lh {

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float metres);
    // Full height including both caps, metres.
    float height() const { return height_; }
    void SetHeight(float metres);
    float stepOffset = 0.35f;  // highest step climbed, metres
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.02f;   // gap kept from surfaces, metres

    // Walks with the horizontal part of `velocity` (m/s) for this frame's Time::deltaTime(),
    // adds gravity and slides along what it meets. Call from Update. Returns isGrounded().
    bool SimpleMove(const Vec3& velocity);
    // Moves by `delta` metres with collisions (the vertical part included, no gravity).
    // Returns isGrounded().
    bool Move(const Vec3& delta);
    // Places the object at `position` without collisions and forgets the fall speed.
    void Teleport(const Vec3& position);
    // Whether the last move ended standing on a walkable surface.
    bool isGrounded() const { return grounded_; }
    // Whether the last move was blocked sideways (a wall).
    bool hitSides() const { return hitSides_; }
    // Velocity of the last move, m/s.
    Vec3 velocity() const { return velocity_; }

    void DumpTo(nlohmann::json& record) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    struct SweepHit {
        bool hit = false;
        float fraction = 1;
        Vec3 normal{0};
        Vec3 point{0};
    };
    Vec3 CapsuleCenter() const;
    void PlaceCapsule(const Vec3& capsuleCenter);
    // A sweep of the capsule; surfaces within `grazing` (cosine) of parallel to the motion do
    // not stop it.
    SweepHit Sweep(const Vec3& from, const Vec3& to, float grazing) const;
    Vec3 SweepTo(const Vec3& from, const Vec3& to, float grazing) const;
    Vec3 Slide(Vec3 pos, Vec3 delta, bool* blocked) const;
    Vec3 Depenetrate(Vec3 pos) const;
    // Whether the capsule stands on what the downward sweep met; `surfaceY` gets the height of
    // the surface it stands on (past the edge, for an edge contact).
    bool WalkableBelow(const SweepHit& hit, const Vec3& pos, float* surfaceY) const;
    bool MoveOnce(Vec3& pos, const Vec3& delta, bool allowStep, bool* steepLanding);

    float radius_ = 0.3f;
    float height_ = 1.8f;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    float groundY_ = -1e9f;  // height of the surface last stood on
    bool hitSides_ = false;
    Vec3 velocity_{0};
};

}  // namespace lh
