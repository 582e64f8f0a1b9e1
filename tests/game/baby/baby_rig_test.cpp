// The baby's rig on real physics: posed at scene start, the 0.1 s lift, carried with its
// legs hanging from the hold point, and the drop as a full ragdoll onto a floor.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/baby/baby_scene.h"

namespace lh {
namespace {

using test::BabyScene;

constexpr int kCarriedLayer = 2;  // BabyBuildSettings defaults
constexpr int kInteractLayer = 8;

void AddFloor(World& world) {
    GameObject& floor = world.CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
}

bool IsKinematic(const BabyScene& s, const std::string& limb) {
    GameObject* o = limb.empty() ? s.baby : s.baby->FindChild(limb);
    return o->GetComponent<Rigidbody>()->isKinematic();
}

TEST(BabyRig, PosedAtSceneStartHoldsItsPlaceInTheAir) {
    BabyScene scene(3);
    AddFloor(scene.world);
    scene.world.Advance(1.0);
    EXPECT_TRUE(NearlyEqual(scene.baby->position(), Vec3(0, 0.8f, 1.0f), 1e-3f));
    for (Rigidbody* b : scene.controller->ragdollBodies) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_FALSE(b->useGravity());
    }
    for (Collider* c : scene.controller->limbColliders) {
        EXPECT_TRUE(c->isTrigger());
        EXPECT_EQ(c->material().friction, scene.controller->ragdollColsPhysicMat.friction);
    }
}

TEST(BabyRig, LiftTakesATenthOfASecondThenCarriesWithLegsHanging) {
    BabyScene scene(1);
    BabyController& baby = *scene.controller;
    Animator& animator = *baby.animationStateMachine;
    baby.PickupTheBaby(*scene.holdPoint);
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(animator.GetBool("SitOnTable"));

    scene.world.Advance(0.07);
    EXPECT_FALSE(baby.isPicked);  // still lifting
    EXPECT_EQ(scene.baby->parent(), nullptr);
    EXPECT_TRUE(baby.bodyBoxCollider->enabled());
    EXPECT_TRUE(scene.level.PlayTimes("PickingItem").empty());

    scene.world.Advance(0.05);
    EXPECT_TRUE(baby.isPicked);
    EXPECT_EQ(scene.baby->parent(), scene.holdPoint);
    EXPECT_EQ(scene.baby->layer(), kCarriedLayer);
    EXPECT_FALSE(animator.enabled());  // the seated pose freezes
    EXPECT_FALSE(animator.GetBool("SitOnTable"));
    EXPECT_FALSE(baby.bodyBoxCollider->enabled());
    EXPECT_EQ(scene.level.PlayTimes("PickingItem").size(), 1u);
    for (Collider* c : baby.limbColliders) {
        EXPECT_FALSE(c->isTrigger());
        EXPECT_EQ(c->gameObject().layer(), kCarriedLayer);
    }
    // Torso, head and arms stay with the hold point; the legs hang loose.
    EXPECT_TRUE(IsKinematic(scene, ""));
    EXPECT_TRUE(IsKinematic(scene, "Head"));
    EXPECT_TRUE(IsKinematic(scene, "LowerArm.R"));
    EXPECT_FALSE(IsKinematic(scene, "UpperLeg.L"));

    scene.world.Advance(1.5);
    EXPECT_TRUE(NearlyEqual(scene.baby->localPosition(), baby.carryLocalPosition, 1e-3f));
    EXPECT_TRUE(NearlyEqual(scene.baby->localEulerAngles(), Vec3(355, 180, 0), 1e-2f));
    // The legs stuck out forward while posed; carried, they have swung down from the hips but
    // are still held by their joints.
    const Vec3 hips = scene.baby->position();
    const Vec3 foot = scene.baby->FindChild("LowerLeg.L")->position();
    EXPECT_LT(foot.y, hips.y - 0.05f);
    EXPECT_LT(glm::length(foot - hips), 0.4f);
}

TEST(BabyRig, CarriedArmsStayOnTheShouldersWhenTheHoldPointSweepsPastAWall) {
    BabyScene scene(1);
    BabyController& baby = *scene.controller;
    baby.PickupTheBaby(*scene.holdPoint);
    scene.world.Advance(0.5);
    auto reach = [&](const char* limb) {
        return glm::distance(scene.baby->FindChild(limb)->position(), scene.baby->position());
    };
    const float left = reach("LowerArm.L"), right = reach("LowerArm.R");
    // A wall the player carries the baby along and then turns away from: the hold point moves
    // sideways into it, back out, and swings round fast, as a turning view does.
    const Vec3 start = scene.holdPoint->position();
    GameObject& wall = scene.world.CreateObject("Wall");
    wall.SetPosition(scene.baby->position() + Vec3(-0.25f, 0, 0));
    wall.AddComponent<BoxCollider>().SetSize({0.1f, 2, 2});
    for (int i = 0; i < 30; ++i) {
        scene.holdPoint->SetPosition(start + Vec3(-0.01f * static_cast<float>(i), 0, 0));
        scene.world.Advance(1.0 / 60);
    }
    for (int i = 0; i < 30; ++i) {
        scene.holdPoint->SetPosition(start + Vec3(-0.3f + 0.02f * static_cast<float>(i), 0, 0));
        scene.holdPoint->SetRotation(QuatFromEuler({0, 12.0f * static_cast<float>(i), 0}));
        scene.world.Advance(1.0 / 60);
    }
    scene.world.Advance(1.0);
    EXPECT_NEAR(reach("LowerArm.L"), left, 0.03f) << "the left hand came away from the body";
    EXPECT_NEAR(reach("LowerArm.R"), right, 0.03f) << "the right hand came away from the body";
}

TEST(BabyRig, DropFallsAsARagdollAndTheNextLiftPosesItAgain) {
    BabyScene scene(2, {0, 1.2f, 0.5f});
    AddFloor(scene.world);
    BabyController& baby = *scene.controller;
    baby.PickupTheBaby(*scene.holdPoint);
    scene.world.Advance(0.5);
    baby.DropTheBaby();
    EXPECT_FALSE(baby.isPicked);
    EXPECT_EQ(scene.baby->parent(), nullptr);
    EXPECT_EQ(scene.baby->layer(), kInteractLayer);
    EXPECT_TRUE(baby.bodyBoxCollider->enabled());
    for (Collider* c : baby.limbColliders) EXPECT_EQ(c->gameObject().layer(), kInteractLayer);
    for (Rigidbody* b : baby.ragdollBodies) EXPECT_FALSE(b->isKinematic());

    scene.world.Advance(3.0);
    // It fell from the arms (about 1.2 m up) and lies on the floor, not through it.
    EXPECT_LT(scene.baby->position().y, 0.3f);
    EXPECT_GT(scene.baby->position().y, -0.05f);
    for (Rigidbody* b : baby.ragdollBodies) EXPECT_GT(b->gameObject().position().y, -0.05f);
    EXPECT_FALSE(baby.animationStateMachine->enabled());
    EXPECT_TRUE(scene.level.Reports().empty());

    baby.PickupTheBaby(*scene.holdPoint);
    EXPECT_TRUE(baby.animationStateMachine->enabled());
    for (Rigidbody* b : baby.ragdollBodies) EXPECT_TRUE(b->isKinematic());
    scene.world.Advance(0.15);
    EXPECT_FALSE(baby.animationStateMachine->enabled());
    EXPECT_EQ(scene.baby->parent(), scene.holdPoint);
}

}  // namespace
}  // namespace lh
