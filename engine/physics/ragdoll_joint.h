#pragma once
// A joint between this object's Rigidbody and `connectedBody`, for ragdoll limbs. The joint
// holds the two bodies at the relative pose they have when it is built (on the first step after
// both exist, or at once when a setting changes), pivoting around `anchor`.
//   ConeTwist: the limb swings within `swingLimit` of the twist axis and twists within
//              `twistLimit` around it (shoulders, hips, neck).
//   Hinge:     the limb turns around `axis` between `lowLimit` and `highLimit` (elbows, knees).
// Jointed bodies do not collide with each other.
#include "engine/core/component.h"
#include "engine/math/math.h"

class btTypedConstraint;

namespace lh {

class PhysicsWorld;
class Rigidbody;

class RagdollJoint : public Component {
public:
    enum class Kind { ConeTwist, Hinge };

    ~RagdollJoint() override;
    void Awake() override;
    void OnDestroy() override;

    Rigidbody* connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody* body);
    Kind kind() const { return kind_; }
    void SetKind(Kind kind);
    // Pivot in this object's local space, metres.
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(const Vec3& anchor);
    // Twist axis (cone-twist) or hinge axis, in this object's local space.
    Vec3 axis() const { return axis_; }
    void SetAxis(const Vec3& axis);
    // Limits in degrees.
    void SetConeLimits(float swingLimit, float twistLimit);
    void SetHingeLimits(float lowLimit, float highLimit);

    bool isBuilt() const { return constraint_ != nullptr; }

private:
    friend class PhysicsWorld;
    void Rebuild();
    void Release();
    bool TryBuild();

    PhysicsWorld* physics_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    bool inWorld_ = false;
    Rigidbody* connected_ = nullptr;
    Kind kind_ = Kind::ConeTwist;
    Vec3 anchor_{0};
    Vec3 axis_{0, 1, 0};
    float swingLimit_ = 30;
    float twistLimit_ = 20;
    float lowLimit_ = -45;
    float highLimit_ = 45;
};

}  // namespace lh
