#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"
#include "recorder.h"

namespace lh {
namespace {

using test::ContactRecorder;
using test::Floor;
using test::StaticBox;

// Walks with a fixed velocity every frame, as the player controller does.
class Walker : public Component {
public:
    Vec3 velocity{0};
    bool grounded = false;
    void Update() override { grounded = GetComponent<CharacterController>()->SimpleMove(velocity); }
};

struct Player {
    GameObject* body;
    CharacterController* mover;
    Walker* walker;
};

// A 1.8 m capsule whose object position is at its feet.
Player SpawnPlayer(World& w, Vec3 feet) {
    GameObject& o = w.CreateObject("Player");
    o.SetTag("Player");
    o.SetPosition(feet);
    auto& cc = o.AddComponentWith<CharacterController>([](CharacterController& c) {
        c.SetRadius(0.3f);
        c.SetHeight(1.8f);
        c.SetCenter(Vec3(0, 0.9f, 0));
    });
    return {&o, &cc, &o.AddComponent<Walker>()};
}

TEST(CharacterController, StartingInTheAirFallsLandsAndStaysGrounded) {
    World w;
    Floor(w);
    Player p = SpawnPlayer(w, Vec3(0, 2, 0));
    w.Advance(0.2);
    EXPECT_FALSE(p.mover->isGrounded());
    EXPECT_LT(p.body->position().y, 1.9f);
    w.Advance(1.5);
    EXPECT_TRUE(p.mover->isGrounded());
    EXPECT_NEAR(p.body->position().y, 0.0f, 0.05f);
    w.Advance(1.0);  // standing still keeps it there
    EXPECT_TRUE(p.walker->grounded);
    EXPECT_NEAR(p.body->position().y, 0.0f, 0.05f);
}

TEST(CharacterController, SlidesAlongAWall) {
    World w;
    Floor(w);
    StaticBox(w, "Wall", Vec3(0, 1, 1.5f), Vec3(10, 2, 0.2f));
    Player p = SpawnPlayer(w, Vec3(0, 0, 0));
    p.walker->velocity = glm::normalize(Vec3(1, 0, 1)) * 1.25f;
    w.Advance(2.0);
    const Vec3 at = p.body->position();
    EXPECT_LT(at.z, 1.4f - 0.3f + 0.01f);  // never into the wall
    EXPECT_GT(at.z, 1.0f);                 // but right up against it
    EXPECT_GT(at.x, 1.2f);                 // and carried on along it
    EXPECT_TRUE(p.mover->isGrounded());
}

TEST(CharacterController, ClimbsStepsButNotWalls) {
    struct Case {
        float height;
        bool climbs;
    };
    // A low box a little above the step (a stool, a toy chest) is a wall too: the capsule's
    // round bottom resting on its rim must not lift it up by steps.
    for (const Case c : {Case{0.18f, true}, Case{0.34f, true}, Case{0.45f, false},
                         Case{0.55f, false}, Case{1.0f, false}}) {
        World w;
        Floor(w);
        StaticBox(w, "Block", Vec3(0, c.height / 2, 2), Vec3(4, c.height, 2));
        Player p = SpawnPlayer(w, Vec3(0, 0, 0));
        w.Advance(0.2);
        p.walker->velocity = Vec3(0, 0, 1.25f);
        w.Advance(2.5);
        const Vec3 at = p.body->position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.height, 0.05f) << c.height;
            EXPECT_GT(at.z, 1.5f) << c.height;
        } else {
            EXPECT_NEAR(at.y, 0.0f, 0.05f) << c.height;
            EXPECT_LT(at.z, 1.0f - 0.3f + 0.01f) << c.height;
        }
        EXPECT_TRUE(p.mover->isGrounded()) << c.height;
    }
}

// Eight steps of 0.18 m by 0.28 m from z = 1, then a landing 1.44 m up.
void Staircase(World& w) {
    for (int i = 0; i < 8; ++i) {
        const float top = 0.18f * (i + 1);
        StaticBox(w, "Step", Vec3(0, top / 2, 1 + 0.28f * i + 0.14f), Vec3(1.2f, top, 0.28f));
    }
    StaticBox(w, "Landing", Vec3(0, 1.44f / 2, 3.24f + 1.5f), Vec3(1.2f, 1.44f, 3));
}

TEST(CharacterController, WalksUpAStaircase) {
    World w;
    Floor(w);
    Staircase(w);
    Player p = SpawnPlayer(w, Vec3(0, 0, 0));
    p.walker->velocity = Vec3(0, 0, 1.25f);
    w.Advance(3.0);
    EXPECT_NEAR(p.body->position().y, 8 * 0.18f, 0.06f) << p.body->position().z;
}

// A door swinging into a standing player moves them aside, but never into a wall behind them.
TEST(CharacterController, AMovingSolidPushesThePlayerButNeverIntoAWall) {
    World w;
    Floor(w);
    StaticBox(w, "Wall", Vec3(-1.0f, 1, 0), Vec3(0.2f, 2, 4));  // its face at x = -0.9
    GameObject& door = StaticBox(w, "Door", Vec3(1.0f, 1, 0), Vec3(0.1f, 2, 2));
    door.AddComponent<Rigidbody>().SetKinematic(true);
    Player p = SpawnPlayer(w, Vec3(0, 0, 0));
    w.Advance(0.2);
    auto slide = [&](float toX) {
        for (int i = 0; i < 60; ++i) {
            const float x = door.position().x;
            door.SetPosition({std::max(toX, x - 0.02f), 1, 0});
            w.Frame(1.0 / 60);
        }
    };
    slide(-0.2f);  // its face at -0.25: room enough beside the wall
    EXPECT_LT(p.body->position().x, -0.25f - 0.3f + 0.03f) << "pushed out of the door";
    slide(-0.5f);  // no room left
    EXPECT_GT(p.body->position().x, -0.9f + 0.3f - 0.03f) << "never into the wall";
}

// A wall beside the flight built of two boxes, one above the other: a capsule brushing it (a
// little inside its face, as a walk along a wall can leave it) climbs past the seam.
TEST(CharacterController, ClimbsAlongAWallOfStackedBoxes) {
    World w;
    Floor(w);
    Staircase(w);
    // Its face at x = -0.6, the seam at 1.5 m.
    StaticBox(w, "WallBelow", Vec3(-0.7f, 0.75f, 2.5f), Vec3(0.2f, 1.5f, 8));
    StaticBox(w, "WallAbove", Vec3(-0.7f, 2.25f, 2.5f), Vec3(0.2f, 1.5f, 8));
    Player p = SpawnPlayer(w, Vec3(-0.6f + 0.3f - 0.03f, 0, 0));
    p.walker->velocity = Vec3(0, 0, 1.25f);
    w.Advance(3.0);
    EXPECT_NEAR(p.body->position().y, 8 * 0.18f, 0.06f) << p.body->position().z;
}

TEST(CharacterController, EntersTriggersWithoutBeingBlocked) {
    World w;
    Floor(w);
    GameObject& volume = StaticBox(w, "EventVolume", Vec3(0, 1, 2), Vec3(2, 2, 1));
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& rec = volume.AddComponent<ContactRecorder>();
    Player p = SpawnPlayer(w, Vec3(0, 0, 0));
    p.walker->velocity = Vec3(0, 0, 1.25f);
    w.Advance(3.0);
    EXPECT_GT(p.body->position().z, 3.2f);  // walked through and out
    ASSERT_EQ(rec.triggers.size(), 1u);
    EXPECT_EQ(rec.triggers[0], p.mover);
    EXPECT_EQ(rec.triggers[0]->gameObject().tag(), "Player");
    p.walker->velocity = Vec3(0, 0, -1.25f);  // back out through it, then in again
    w.Advance(4.0);
    EXPECT_EQ(rec.triggers.size(), 2u);
    p.walker->velocity = Vec3(0, 0, 1.25f);
    w.Advance(2.0);
    EXPECT_EQ(rec.triggers.size(), 3u);
}

TEST(CharacterController, TeleportAndDynamicBodiesDoNotBlock) {
    World w;
    Floor(w);
    test::DynamicBall(w, "Bottle", Vec3(0, 0.1f, 1), 0.1f);
    Player p = SpawnPlayer(w, Vec3(0, 0, 0));
    p.mover->Teleport(Vec3(5, 0.5f, 5));
    EXPECT_TRUE(NearlyEqual(p.body->position(), Vec3(5, 0.5f, 5)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(5, 3, 5), -kUp, 5, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, p.mover);  // its capsule moved along at once
    p.mover->Teleport(Vec3(0, 0, 0));
    p.walker->velocity = Vec3(0, 0, 1.25f);
    w.Advance(1.5);
    EXPECT_GT(p.body->position().z, 1.4f);
}

}  // namespace
}  // namespace lh
