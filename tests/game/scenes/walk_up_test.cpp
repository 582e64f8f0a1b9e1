// A player who walks up to a thing of the house and looks at it gets its label: walked to
// until the body stops against it, the view tipped from level down to the floor in front of
// it, the label names what a tap does over the whole range a player looks at it from.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "game/baby/baby_controller.h"
#include "game/household/door_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

struct WalkUpCase {
    const char* name;
    Vec3 from;               // where the walk starts, metres (the body's pivot)
    float yaw;               // walking straight ahead, degrees
    int pitchFrom, pitchTo;  // the view's range looking down, degrees, that must show the label
    const char* label;
};

using WalkUpTest = SceneTest;

TEST_F(WalkUpTest, WalkedUpToAndLookedAtTheDeskAndTheDoorShowTheirLabels) {
    // With the baby in the arms, as a player comes to them.
    const WalkUpCase cases[] = {
        {"changing desk, from the changing room",
         {-4.75f, 0.76f, 0.6f},
         180,
         10,
         60,
         "Put Baby On the Table"},
        {"changing desk, from its end",
         {-3.7f, 0.76f, -1.35f},
         270,
         25,
         55,
         "Put Baby On the Table"},
        {"changing-room door, from the living room",
         {-1.2f, 0.76f, 0.6f},
         270,
         0,
         50,
         "Open the Door"},
    };
    Load(1);
    world.Advance(1.2, kFrame);
    PlayerController& player = *PlayerController::instance;
    Interact& interact = *PlayerViewInteract();
    BabyController& baby = *world.FindComponent<BabyController>();
    GameObject& babyRoot = baby.gameObject();
    player.TeleportTo(babyRoot.position() * Vec3(1, 0, 1) + Vec3(0.6f, 0.76f, 0.6f), 225);
    Run(1);
    player.AimAt(babyRoot.position() + babyRoot.rotation() * baby.bodyBoxCollider->center());
    Run(2);
    Press("Jump");
    world.Advance(1.2, kFrame);  // the furniture comes into reach a second after the pick
    ASSERT_TRUE(interact.isCarryingBaby);
    Find("ChangingRoomDoor").GetComponent<DoorHandler>()->isLocked = false;

    for (const WalkUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        player.TeleportTo(c.from, c.yaw);
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        world.Advance(2.5, kFrame);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        world.Advance(0.3, kFrame);
        const GameObject& view = *player.gameObject().child(0);
        for (int pitch = c.pitchFrom; pitch <= c.pitchTo; pitch += 5) {
            const float yaw = glm::radians(c.yaw), down = glm::radians(static_cast<float>(pitch));
            player.AimAt(view.position() + Vec3(std::sin(yaw) * std::cos(down), -std::sin(down),
                                                std::cos(yaw) * std::cos(down)));
            Run(2);
            const nlohmann::json rec = interact.Describe();
            EXPECT_EQ(rec["label"], c.label)
                << "looking " << pitch << " degrees down: " << rec.dump();
        }
    }
}

// A player who walked along the living room's wall to the changing-room door stands against
// that wall beside the door's hinge edge, the door at a slant to the dot: the dot on the wall
// a hand's width from the leaf still takes the door (the cone spans at least that up close).
TEST_F(WalkUpTest, BesideTheDoorOnTheWallAlongsideItTheDoorIsTaken) {
    const struct {
        float z, yaw;  // against the wall (the body's pivot 0.32 m off its face), looking down 10
    } poses[] = {{1.3f, 240}, {1.5f, 226}};
    Load(1);
    world.Advance(1.2, kFrame);
    Find("ChangingRoomDoor").GetComponent<DoorHandler>()->isLocked = false;
    PlayerController& player = *PlayerController::instance;
    Interact& interact = *PlayerViewInteract();
    for (const auto& p : poses) {
        SCOPED_TRACE(p.z);
        player.TeleportTo({-2.88f, 0.76f, p.z}, p.yaw);
        world.Advance(0.3, kFrame);
        const GameObject& view = *player.gameObject().child(0);
        const float yaw = glm::radians(p.yaw), down = glm::radians(10.0f);
        player.AimAt(view.position() + Vec3(std::sin(yaw) * std::cos(down), -std::sin(down),
                                            std::cos(yaw) * std::cos(down)));
        Run(2);
        const nlohmann::json rec = interact.Describe();
        EXPECT_EQ(rec["label"], "Open the Door") << rec.dump();
        EXPECT_NE(rec["target"], "ChangingRoomDoor") << "the dot itself is on the wall";
    }
}

}  // namespace
}  // namespace lh::test
