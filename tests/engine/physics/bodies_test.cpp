#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ragdoll_joint.h"
#include "physics_scene.h"
#include "recorder.h"

namespace lh {
namespace {

using test::ContactRecorder;
using test::DynamicBall;
using test::Floor;

TEST(Rigidbody, KinematicStaysInTheAirAndFallsOnceDynamic) {
    World w;
    Floor(w);
    Rigidbody& ball = DynamicBall(w, "Ball", Vec3(0, 2, 0));
    ball.SetKinematic(true);
    w.Advance(1.0);
    EXPECT_NEAR(ball.gameObject().position().y, 2.0f, 1e-4f);
    EXPECT_TRUE(w.Dump({"Ball"})["objects"][0]["kinematic"].get<bool>());

    ball.SetKinematic(false);
    w.Advance(0.3);
    EXPECT_LT(ball.gameObject().position().y, 1.7f);
    EXPECT_FALSE(w.Dump({"Ball"})["objects"][0]["kinematic"].get<bool>());

    // Gravity off: it keeps the speed it has; back to kinematic, it stops where it is.
    ball.SetUseGravity(false);
    ball.SetVelocity(Vec3(0));
    const float y = ball.gameObject().position().y;
    w.Advance(0.3);
    EXPECT_NEAR(ball.gameObject().position().y, y, 1e-3f);
    ball.SetUseGravity(true);
    ball.SetKinematic(true);
    w.Advance(0.3);
    EXPECT_NEAR(ball.gameObject().position().y, y, 1e-3f);
}

// The contact hook of a dropped item: it comes loose from the hand at its first contact.
class LetGoOnContact : public Component {
public:
    void OnCollisionEnter(const Collision&) override {
        if (gameObject().parent()) gameObject().SetParent(nullptr);
    }
};

class Slide : public Component {
public:
    Vec3 speed{0};
    void Update() override {
        gameObject().SetPosition(gameObject().position() + speed * Time::deltaTime());
    }
};

TEST(Rigidbody, DynamicChildFollowsItsMovingParentUntilContact) {
    World w;
    Floor(w);
    GameObject& hand = w.CreateObject("Hand");
    hand.SetPosition(Vec3(0, 1.5f, 0));
    hand.AddComponent<Slide>().speed = Vec3(1, 0, 0);
    Rigidbody& item = DynamicBall(w, "Bottle", Vec3(0, 1.5f, 0), 0.05f, &hand);
    item.gameObject().AddComponent<LetGoOnContact>();

    w.Advance(0.3);
    // Falling, and carried sideways by the hand (no sideways speed of its own).
    EXPECT_LT(item.gameObject().position().y, 1.2f);
    EXPECT_NEAR(item.gameObject().position().x, hand.position().x, 0.03f);
    EXPECT_NEAR(item.velocity().x, 0.0f, 1e-3f);
    w.Advance(1.0);
    ASSERT_EQ(item.gameObject().parent(), nullptr);  // landed and let go
    const float landedX = item.gameObject().position().x;
    w.Advance(1.0);
    EXPECT_GT(hand.position().x, landedX + 0.9f);
    EXPECT_NEAR(item.gameObject().position().x, landedX, 0.05f);
    EXPECT_NEAR(item.gameObject().position().y, 0.05f, 0.02f);
}

// A baby-sized ragdoll: a root body and 12 capsule limbs, each jointed to the previous one
// of its chain (two arms, two legs, a neck and head).
struct Ragdoll {
    GameObject* root;
    std::vector<Rigidbody*> limbs;
};

Ragdoll BuildRagdoll(World& w, Vec3 at) {
    Ragdoll r;
    r.root = &w.CreateObject("Baby");
    r.root->SetPosition(at);
    r.root->AddComponentWith<BoxCollider>(
        [](BoxCollider& b) { b.SetSize(Vec3(0.2f, 0.3f, 0.12f)); });
    Rigidbody& rootBody = r.root->AddComponent<Rigidbody>();
    const Vec3 chainStarts[] = {{-0.12f, 0.1f, 0},  {0.12f, 0.1f, 0}, {-0.06f, -0.15f, 0},
                                {0.06f, -0.15f, 0}, {0, 0.15f, 0},    {0, 0.15f, 0.0f}};
    const Vec3 chainDirs[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {0, 1, 0}};
    for (int chain = 0; chain < 6; ++chain) {
        if (chain == 5) continue;  // the neck chain has the head as its second limb
        Rigidbody* prev = &rootBody;
        GameObject* parent = r.root;
        const int links = chain == 4 ? 4 : 2;
        for (int k = 0; k < links; ++k) {
            GameObject& limb = w.CreateObject("Limb", parent);
            const Vec3 dir = chainDirs[chain];
            const Vec3 pivot = at + chainStarts[chain] + dir * (0.1f * k);
            limb.SetPosition(pivot + dir * 0.05f);
            limb.SetRotation(glm::rotation(Vec3(0, 1, 0), dir));
            limb.AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
                c.SetRadius(0.025f);
                c.SetHeight(0.1f);
            });
            Rigidbody& body =
                limb.AddComponentWith<Rigidbody>([](Rigidbody& b) { b.SetMass(0.3f); });
            limb.AddComponentWith<RagdollJoint>([&](RagdollJoint& j) {
                j.SetConnectedBody(prev);
                j.SetAnchor(Vec3(0, -0.05f, 0));
                j.SetAxis(Vec3(0, 1, 0));
                if (k == 1) j.SetKind(RagdollJoint::Kind::Hinge);
            });
            r.limbs.push_back(&body);
            prev = &body;
            parent = &limb;
        }
    }
    return r;
}

TEST(Ragdoll, LimbsHangWhileCarriedAndAllFallWhenDropped) {
    World w;
    Floor(w);
    GameObject& hand = w.CreateObject("HoldPoint");
    hand.SetPosition(Vec3(0, 1.2f, 0));
    Ragdoll baby = BuildRagdoll(w, Vec3(0, 1.2f, 0));
    ASSERT_EQ(baby.limbs.size(), 12u);
    baby.root->SetParent(&hand);
    Rigidbody* root = baby.root->GetComponent<Rigidbody>();
    root->SetKinematic(true);

    // Carried: the root follows the walking hand, the limbs hang from it.
    hand.AddComponent<Slide>().speed = Vec3(0.8f, 0, 0);
    w.Advance(1.5);
    EXPECT_NEAR(baby.root->position().x, hand.position().x, 1e-3f);
    for (Rigidbody* limb : baby.limbs) {
        const Vec3 p = limb->gameObject().position();
        EXPECT_LT(glm::distance(p, baby.root->position()), 0.6f) << "a limb came off";
        EXPECT_GT(p.y, 0.5f);
    }

    // Dropped: everything dynamic, it falls and lies on the floor.
    hand.GetComponent<Slide>()->speed = Vec3(0);
    baby.root->SetParent(nullptr);
    root->SetKinematic(false);
    w.Advance(3.0);
    EXPECT_LT(baby.root->position().y, 0.3f);
    for (Rigidbody* limb : baby.limbs) {
        EXPECT_GT(limb->gameObject().position().y, -0.05f) << "fell through the floor";
        EXPECT_LT(glm::distance(limb->gameObject().position(), baby.root->position()), 0.6f);
    }

    // Destroying a limb takes its body and joints with it.
    Destroy(baby.limbs.back()->gameObject());
    w.Advance(0.2);
    EXPECT_EQ(w.Dump()["physics"]["bodies"], 12);
}

}  // namespace
}  // namespace lh
