#include "game/baby/baby_poser.h"

#include <cassert>

#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll_joint.h"
#include "game/baby/baby_builder.h"

namespace lh {

namespace {

// Seated layout, root space, metres: the torso box stands on the pivot, legs stick out forward.
constexpr float kTorsoY = 0.13f;  // centre of the 0.26 m tall torso box
constexpr float kNeckY = 0.26f;
constexpr float kShoulderX = 0.15f;
constexpr float kShoulderY = 0.24f;
constexpr float kHipX = 0.06f;
constexpr float kHipY = 0.035f;     // the leg's radius: thighs rest on the seat
constexpr float kHipZ = 0.075f;     // front face of the torso box
constexpr float kElbowY = -0.065f;  // in the upper arm's space
constexpr float kKneeY = 0.075f;    // in the upper leg's space
// Floor, desk and sofa poses sit this far above the pivot.
constexpr float kGroundLift = 0.09f;

// Lying on the back: everything's back on the plane z = kBackZ, head toward +Y.
constexpr float kBackZ = -0.184f;
constexpr float kTorsoHalfDepth = 0.07f;  // half the torso box's depth (baby_builder.cpp)
constexpr float kHeadRadius = 0.08f;
constexpr float kArmRadius = 0.03f;
constexpr float kLegRadius = 0.035f;
constexpr float kLyingNeckY = 0.27f;    // head top at about +0.43
constexpr float kLyingHipY = 0.035f;    // hips inside the diaper; feet at about -0.25
constexpr float kLyingElbowZ = 0.002f;  // the thinner forearm's back on the plane too

// Angles, degrees (pitch about X: a limb's +Y turns toward +Z for positive pitch).
constexpr float kLegsForward = 90.0f;       // a leg's +Y (hip to foot) points forward
constexpr float kArmsForward = -90.0f;      // a hanging arm swings straight forward
constexpr float kRestingForearms = -40.0f;  // hands forward on the thighs, clear of the seat
constexpr float kLapForearms = -55.0f;      // watching TV: hands in the lap
constexpr float kAngryUpperArms = -60.0f;
constexpr float kAngryForearms = -80.0f;  // fists up in front of the chest
constexpr float kAngryArmSpread = 15.0f;  // elbows out
constexpr float kScaryHeadPitch = 12.0f;
constexpr float kScaryHeadRoll = 28.0f;
// The scary baby rises off its seat to the height of a grown-up's face, legs dangling.
constexpr float kScaryHover = 0.42f;
constexpr float kDanglingLegs = 165.0f;
constexpr float kLegsDown = 180.0f;  // a leg's +Y points toward the feet end (-Y)
// The scenes tip the lying baby 5 degrees head-up; raising the legs as much lets them lie flat
// on the mattress or desk instead of dipping into it.
constexpr float kLyingLegLift = 5.0f;

constexpr Vec3 kNoTurn{0, 0, 0};
constexpr Vec3 kElbow{0, kElbowY, 0};
constexpr Vec3 kForearmsRest{kRestingForearms, 0, 0};
constexpr Vec3 kKnee{0, kKneeY, 0};

// The seated row shared by table, floor and sofa, `lift` metres above the pivot.
constexpr Vec3 Torso(float lift) { return {0, kTorsoY + lift, 0}; }
constexpr Vec3 Neck(float lift) { return {0, kNeckY + lift, 0}; }
constexpr Vec3 Shoulder(float side, float lift) {
    return {side * kShoulderX, kShoulderY + lift, 0};
}
constexpr Vec3 Hip(float side, float lift) { return {side * kHipX, kHipY + lift, kHipZ}; }
constexpr float kL = -1.0f, kR = 1.0f;
constexpr Vec3 kLegsOut{kLegsForward, 0, 0};

constexpr Vec3 kLyingTorso{0, kTorsoY, kBackZ + kTorsoHalfDepth};
constexpr Vec3 LyingShoulder(float side) {
    return {side * kShoulderX, kShoulderY, kBackZ + kArmRadius};
}
constexpr Vec3 LyingHip(float side) { return {side * kHipX, kLyingHipY, kBackZ + kLegRadius}; }
constexpr Vec3 kLyingLegs{kLegsDown - kLyingLegLift, 0, 0};

// Columns: Head, UpperArm.L, LowerArm.L, UpperArm.R, LowerArm.R, UpperLeg.L, LowerLeg.L,
// UpperLeg.R, LowerLeg.R (kBabyLimbNames).
const BabyPose kPoses[] = {
    {"SitOnTable",
     Torso(0),
     {{{Neck(0), kNoTurn},
       {Shoulder(kL, 0), kNoTurn},
       {kElbow, kForearmsRest},
       {Shoulder(kR, 0), kNoTurn},
       {kElbow, kForearmsRest},
       {Hip(kL, 0), kLegsOut},
       {kKnee, kNoTurn},
       {Hip(kR, 0), kLegsOut},
       {kKnee, kNoTurn}}}},
    {"SleepOnBed",
     kLyingTorso,
     {{{{0, kLyingNeckY, kBackZ + kHeadRadius}, kNoTurn},
       {LyingShoulder(kL), kNoTurn},
       {{0, kElbowY, kLyingElbowZ}, kNoTurn},
       {LyingShoulder(kR), kNoTurn},
       {{0, kElbowY, kLyingElbowZ}, kNoTurn},
       {LyingHip(kL), kLyingLegs},
       {kKnee, kNoTurn},
       {LyingHip(kR), kLyingLegs},
       {kKnee, kNoTurn}}}},
    {"LayOnChangeDesk",
     kLyingTorso,
     {{{{0, kLyingNeckY, kBackZ + kHeadRadius}, kNoTurn},
       {LyingShoulder(kL), kNoTurn},
       {{0, kElbowY, kLyingElbowZ}, kNoTurn},
       {LyingShoulder(kR), kNoTurn},
       {{0, kElbowY, kLyingElbowZ}, kNoTurn},
       {LyingHip(kL), kLyingLegs},
       {kKnee, kNoTurn},
       {LyingHip(kR), kLyingLegs},
       {kKnee, kNoTurn}}}},
    {"SitOnGround",
     Torso(kGroundLift),
     {{{Neck(kGroundLift), kNoTurn},
       {Shoulder(kL, kGroundLift), kNoTurn},
       {kElbow, kForearmsRest},
       {Shoulder(kR, kGroundLift), kNoTurn},
       {kElbow, kForearmsRest},
       {Hip(kL, kGroundLift), kLegsOut},
       {kKnee, kNoTurn},
       {Hip(kR, kGroundLift), kLegsOut},
       {kKnee, kNoTurn}}}},
    {"watchingTV",
     Torso(kGroundLift),
     {{{Neck(kGroundLift), kNoTurn},
       {Shoulder(kL, kGroundLift), kNoTurn},
       {kElbow, {kLapForearms, 0, 0}},
       {Shoulder(kR, kGroundLift), kNoTurn},
       {kElbow, {kLapForearms, 0, 0}},
       {Hip(kL, kGroundLift), kLegsOut},
       {kKnee, kNoTurn},
       {Hip(kR, kGroundLift), kLegsOut},
       {kKnee, kNoTurn}}}},
    {"AngryOnTable",
     Torso(0),
     {{{Neck(0), kNoTurn},
       {Shoulder(kL, 0), {kAngryUpperArms, 0, -kAngryArmSpread}},
       {kElbow, {kAngryForearms, 0, 0}},
       {Shoulder(kR, 0), {kAngryUpperArms, 0, kAngryArmSpread}},
       {kElbow, {kAngryForearms, 0, 0}},
       {Hip(kL, 0), kLegsOut},
       {kKnee, kNoTurn},
       {Hip(kR, 0), kLegsOut},
       {kKnee, kNoTurn}}}},
    {"BabyIsSCAARY",
     Torso(kScaryHover),
     {{{Neck(kScaryHover), {kScaryHeadPitch, 0, kScaryHeadRoll}},
       {Shoulder(kL, kScaryHover), {kArmsForward, 0, 0}},
       {kElbow, kNoTurn},
       {Shoulder(kR, kScaryHover), {kArmsForward, 0, 0}},
       {kElbow, kNoTurn},
       {{kL * kHipX, kHipY + kScaryHover, 0}, {kDanglingLegs, 0, 0}},
       {kKnee, kNoTurn},
       {{kR * kHipX, kHipY + kScaryHover, 0}, {kDanglingLegs, 0, 0}},
       {kKnee, kNoTurn}}}},
};

constexpr float kPoseEpsilon = 1e-5f;

bool SameLocalPose(const GameObject& o, const Vec3& position, const Quat& rotation) {
    return NearlyEqual(o.localPosition(), position, kPoseEpsilon) &&
           std::abs(glm::dot(o.localRotation(), rotation)) > 1.0f - kPoseEpsilon;
}

}  // namespace

const BabyPose* FindBabyPose(std::string_view state) {
    for (const BabyPose& pose : kPoses)
        if (state == pose.state) return &pose;
    return nullptr;
}

Vec3 LimbLocalPosition(const BabyLimbPose& limb, const Vec3& anchor) {
    return limb.joint - QuatFromEuler(limb.euler) * anchor;
}

void BabyPoser::Start() {
    GameObject& root = gameObject();
    animator_ = GetComponent<Animator>();
    torsoBox_ = GetComponent<BoxCollider>();
    bodyMesh_ = root.FindChild("BodyMesh");
    for (int i = 0; i < kBabyLimbCount; ++i) {
        limbs_[i] = root.FindChild(kBabyLimbNames[i]);
        joints_[i] = limbs_[i] ? limbs_[i]->GetComponent<RagdollJoint>() : nullptr;
    }
    assert(animator_ && "BabyPoser goes on the baby's root, next to its Animator");
}

const BabyPose* BabyPoser::WantedPose() const {
    for (const char* state : kBabyStateNames)
        if (animator_->GetBool(state)) return FindBabyPose(state);
    return nullptr;
}

void BabyPoser::Update() {
    if (!animator_ || !animator_->enabled()) return;
    const BabyPose* wanted = WantedPose();
    if (!wanted) wanted = current_;
    const bool changed = wanted != current_;
    current_ = wanted;
    Apply(*wanted);
    if (changed) RebuildJoints();
}

void BabyPoser::Apply(const BabyPose& pose) {
    for (int i = 0; i < kBabyLimbCount; ++i) {
        GameObject* limb = limbs_[i];
        if (!limb) continue;
        const BabyLimbPose& p = pose.limbs[i];
        const Vec3 anchor = joints_[i] ? joints_[i]->anchor() : Vec3(0);
        const Vec3 position = LimbLocalPosition(p, anchor);
        const Quat rotation = QuatFromEuler(p.euler);
        // Writing an unchanged pose would still make physics re-sync every limb each step.
        if (SameLocalPose(*limb, position, rotation)) continue;
        limb->SetLocalPosition(position);
        limb->SetLocalRotation(rotation);
    }
    if (torsoBox_ && !NearlyEqual(torsoBox_->center(), pose.torsoCenter, kPoseEpsilon))
        torsoBox_->SetCenter(pose.torsoCenter);
    if (bodyMesh_ && !SameLocalPose(*bodyMesh_, pose.torsoCenter, Quat(1, 0, 0, 0))) {
        bodyMesh_->SetLocalPosition(pose.torsoCenter);
        bodyMesh_->SetLocalRotation(Quat(1, 0, 0, 0));
    }
}

void BabyPoser::RebuildJoints() {
    // The joints take the bodies' poses from physics: bring them up to the new layout first.
    PhysicsWorld::Of(gameObject().world()).SyncPoses();
    for (RagdollJoint* joint : joints_)
        if (joint) joint->SetAnchor(joint->anchor());  // rebuilds it at today's relative pose
}

}  // namespace lh
