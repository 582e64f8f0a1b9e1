// The baby's poses: each state boolean rests the baby on the surface its scenes put it on,
// poses wait while the animator is off, and a drop from any pose gives a ragdoll that holds
// together on the floor.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/baby/baby_poser.h"
#include "tests/game/baby/baby_scene.h"

namespace lh {
namespace {

using test::BabyScene;

constexpr double kFrame = 1.0 / 60.0;

// Lowest world height of any of the baby's collider shapes.
float LowestPoint(const GameObject& baby) {
    float lowest = std::numeric_limits<float>::max();
    for (Collider* c : baby.GetComponentsInChildren<Collider>()) {
        const GameObject& o = c->gameObject();
        auto at = [&](const Vec3& local) { return (o.position() + o.rotation() * local).y; };
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            const Vec3 h = box->size() * 0.5f;
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
                lowest = std::min(lowest, at(c->center() + corner));
            }
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            lowest = std::min(lowest, at(c->center()) - sphere->radius());
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            const Vec3 half{0, capsule->height() * 0.5f - capsule->radius(), 0};
            lowest = std::min(lowest, std::min(at(c->center() + half), at(c->center() - half)) -
                                          capsule->radius());
        }
    }
    return lowest;
}

void AddFloor(World& world) {
    GameObject& floor = world.CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
}

void Pose(BabyScene& scene, const char* state, Vec3 pivot, Vec3 euler) {
    scene.baby->SetPositionAndRotation(pivot, QuatFromEuler(euler));
    scene.controller->animationStateMachine->SetEnabled(true);
    scene.controller->ActivateAState(state);
    scene.world.Advance(kFrame);
}

TEST(BabyPose, EachStateRestsOnTheSurfaceItsScenesUse) {
    struct Case {
        const char* state;
        float pivotY;
        Vec3 euler;
        float surfaceY;
    };
    const Case cases[] = {
        {"SitOnTable", 0.441f, {0, 0, 0}, 0.44f},  // high-chair seat
        {"AngryOnTable", 0.441f, {0, 180, 0}, 0.44f},
        {"SitOnGround", -0.09f, {0, 90, 0}, 0.0f},         // floor
        {"SitOnGround", 0.81f, {0, 0, 0}, 0.90f},          // desk top
        {"watchingTV", 0.33f, {0, 270, 0}, 0.42f},         // sofa seat
        {"LayOnChangeDesk", 1.084f, {-85, 90, 0}, 0.90f},  // changing desk
        {"SleepOnBed", 3.05f, {-85, 0, 0}, 2.867f},        // mattress
        {"BabyIsSCAARY", 0.76f, {0, 0, 0}, 0.94f},  // risen off the dresser top, feet dangling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.pivotY);
        BabyScene scene(3);
        Pose(scene, c.state, {0.4f, c.pivotY, 1.2f}, c.euler);
        EXPECT_STREQ(scene.baby->GetComponent<BabyPoser>()->poseState(), c.state);
        EXPECT_NEAR(LowestPoint(*scene.baby), c.surfaceY, 0.01f);
    }
}

TEST(BabyPose, LyingPoseIsStretchedOutFaceUp) {
    BabyScene scene(1);
    Pose(scene, "LayOnChangeDesk", {0, 1.084f, 0}, {-85, 90, 0});
    const GameObject& head = *scene.baby->FindChild("Head");
    const GameObject& foot = *scene.baby->FindChild("LowerLeg.L");
    // Head toward the baby's +Y, feet the other way, about 0.7 m from crown to toes.
    const Vec3 up = scene.baby->up();
    const float crown = glm::dot(head.position() - scene.baby->position(), up) + 0.08f;
    const float toes = glm::dot(foot.position() - scene.baby->position(), up) - 0.065f;
    EXPECT_NEAR(crown - toes, 0.70f, 0.05f);
    // The face (the mask's place, in front of the head) looks at the ceiling.
    EXPECT_GT(scene.baby->FindChild("FaceMask")->position().y, head.position().y + 0.06f);
}

TEST(BabyPose, WaitsWhileTheAnimatorIsOffAndKeepsTheLastPoseWhenNoStateIsOn) {
    BabyScene scene(2);
    Animator& animator = *scene.controller->animationStateMachine;
    GameObject& leg = *scene.baby->FindChild("UpperLeg.L");
    const Quat seatedLeg = leg.localRotation();
    const Vec3 seatedBox = scene.controller->bodyBoxCollider->center();

    animator.SetEnabled(false);
    scene.controller->ActivateAState("SleepOnBed");
    scene.world.Advance(0.5);
    EXPECT_TRUE(leg.localRotation() == seatedLeg);
    EXPECT_TRUE(scene.controller->bodyBoxCollider->center() == seatedBox);

    animator.SetEnabled(true);
    scene.world.Advance(kFrame);
    EXPECT_FALSE(NearlyEqual(leg.localEulerAngles(), EulerFromQuat(seatedLeg), 1.0f));
    const Vec3 lyingBox = scene.controller->bodyBoxCollider->center();
    EXPECT_LT(lyingBox.z, seatedBox.z - 0.05f);

    for (const char* state : kBabyStateNames) animator.SetBool(state, false);
    scene.world.Advance(0.2);
    EXPECT_TRUE(NearlyEqual(scene.controller->bodyBoxCollider->center(), lyingBox));

    // Two states on at once: the first in the list wins.
    animator.SetBool("BabyIsSCAARY", true);
    animator.SetBool("SitOnGround", true);
    scene.world.Advance(kFrame);
    EXPECT_STREQ(scene.baby->GetComponent<BabyPoser>()->poseState(), "SitOnGround");
}

TEST(BabyPose, DropFromEveryPoseGivesARagdollThatHoldsTogether) {
    struct Case {
        const char* state;
        Vec3 euler;
    };
    const Case cases[] = {
        {"SitOnTable", {0, 0, 0}},   {"SleepOnBed", {-85, 0, 0}}, {"LayOnChangeDesk", {-85, 90, 0}},
        {"SitOnGround", {0, 0, 0}},  {"watchingTV", {0, 0, 0}},   {"AngryOnTable", {0, 0, 0}},
        {"BabyIsSCAARY", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        BabyScene scene(3);
        AddFloor(scene.world);
        Pose(scene, c.state, {0, 0.5f, 1.0f}, c.euler);
        // The lift freezes the pose by switching the animator off; a drop follows.
        scene.controller->animationStateMachine->SetEnabled(false);
        scene.controller->DropTheBaby();
        scene.world.Advance(2.0);
        const Vec3 torso = scene.baby->position() +
                           scene.baby->rotation() * scene.controller->bodyBoxCollider->center();
        EXPECT_LT(torso.y, 0.3f);                     // it fell
        EXPECT_GT(LowestPoint(*scene.baby), -0.02f);  // onto the floor, not through it
        for (Rigidbody* b : scene.controller->ragdollBodies) {
            SCOPED_TRACE(b->gameObject().name());
            EXPECT_LT(glm::length(b->gameObject().position() - torso), 0.6f);
            EXPECT_LT(glm::length(b->velocity()), 0.5f);  // settling, not flying apart
        }
    }
}

}  // namespace
}  // namespace lh
