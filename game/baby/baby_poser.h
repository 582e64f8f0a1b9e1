#pragma once
// Holds the baby in the pose of its state boolean. While the baby's animator is enabled, every
// frame the limbs, the torso box and the body mesh take the pose of the first true state (in
// kBabyStateNames order); with none true the last pose stays. While the animator is disabled
// (carried, dropped) nothing is touched: physics drives the limbs.
//
// The ragdoll joints hold the limbs at the relative pose they were built in, so each change of
// pose rebuilds them around the new layout: a drop from any pose starts from rest.
//
// Pivot: the baby's own object. Seated poses rest on local y = 0 (table, dresser) or y = 0.09
// (floor, desk, sofa); the scary pose hovers about 0.4 m above y = 0 (it rises off the
// dresser to the player's face); the lying pose rests its back on the plane local z = -0.184, head
// toward +Y, face toward +Z.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace lh {

class Animator;
class BoxCollider;
class RagdollJoint;

inline constexpr int kBabyLimbCount = 9;
// The limb objects, in the column order of the pose table.
inline constexpr const char* kBabyLimbNames[kBabyLimbCount] = {
    "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R", "LowerArm.R",
    "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

// One limb of a pose: where its joint sits in its parent's space (the torso for head, upper
// arms and upper legs; the upper limb for forearms and shins) and its local Euler angles.
struct BabyLimbPose {
    Vec3 joint;
    Vec3 euler;
};

struct BabyPose {
    const char* state;  // the state boolean that selects it
    Vec3 torsoCenter;   // centre of the torso box (and of the body mesh), root space
    std::array<BabyLimbPose, kBabyLimbCount> limbs;
};

// The pose of a state boolean, or null for a name without one.
const BabyPose* FindBabyPose(std::string_view state);
// The local position that puts a limb's joint (at `anchor` in the limb's own space) where the
// pose wants it.
Vec3 LimbLocalPosition(const BabyLimbPose& limb, const Vec3& anchor);

class BabyPoser : public Component {
public:
    void Start() override;
    void Update() override;

    // The state whose pose the rig holds (the seated one the baby is built in, until another).
    const char* poseState() const { return current_->state; }

private:
    const BabyPose* WantedPose() const;
    void Apply(const BabyPose& pose);
    void RebuildJoints();

    Animator* animator_ = nullptr;
    BoxCollider* torsoBox_ = nullptr;
    GameObject* bodyMesh_ = nullptr;
    std::array<GameObject*, kBabyLimbCount> limbs_{};
    std::array<RagdollJoint*, kBabyLimbCount> joints_{};
    const BabyPose* current_ = FindBabyPose("SitOnTable");
};

}  // namespace lh
