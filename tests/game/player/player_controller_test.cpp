/*
 * Runs a simulated player and checks how it looks, walks, freezes, registers itself and is dumped.
 * Most tests build a scene, set input axes, step the world and then compare the player's own
 * fields with the transforms of its body and view. An axis value stays held until it is set again,
 * so one setting can span several steps. Table tests build a fresh scene for each row, so no pose
 * or input leaks between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/trace.h"
#include "engine/context/app_context.h"
#include "game/player/player_dump_system.h"
#include "player_scene.h"

namespace lh {
namespace {

using test::PlayerScene;
using test::PlayerSettings;

// Makes angles read back from a transform comparable with negative expectations: a pitch of -30
// may come back as 330.
float Signed(float degrees) { return SignedDegrees(degrees); }

// One axis is held at value for the given seconds. Accumulator and transform angle are expected
// separately because they can differ.
struct LookCase {
    const char* what;
    const char* axis;
    float value;
    double seconds;
    bool clampByY;
    // The view angle is the negated accumulator inside the limits: 0.3 s at 100 degrees per second
    // gives 30 and -30. Past a limit that no longer holds: 0.6 s would give 60, the accumulator
    // stops at 40 and the view goes to -20, not -40.
    float lookPitch, viewPitch;  // expected accumulator and view X angle (signed degrees)
    // The accumulator does not wrap: 4 s gives 400, which the body shows as 400 - 360 = 40.
    float lookYaw, bodyYaw;      // expected accumulator and body Y angle (signed degrees)
};

// Limits: pitch -20..40, yaw -30..50; the look pad turns 100 degrees per second at full axis.
const LookCase kLookCases[] = {
    {"up within the limit", "Mouse Y", 1, 0.3, false, 30, -30, 0, 0},
    {"up past the upper limit: view set to the lower", "Mouse Y", 1, 0.6, false, 40, -20, 0, 0},
    {"down past the lower limit: view set to the upper", "Mouse Y", -1, 0.6, false, -20, 40, 0, 0},
    {"right past the yaw limit", "Mouse X", 1, 0.8, true, 0, 0, 50, 50},
    {"left past the yaw limit", "Mouse X", -1, 0.8, true, 0, 0, -30, -30},
    {"yaw unlimited without clampByY", "Mouse X", 1, 4.0, false, 0, 0, 400, 40},
};

TEST(PlayerControllerLook, LimitsSetTheViewToTheOppositePitchLimitAndTheBodyToTheYawLimit) {
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.what);
        PlayerScene s(PlayerSettings{.controller = [&](PlayerController& p) {
            p.clampXaxis = {-20, 40};
            p.clampYaxis = {-30, 50};
            p.clampByY = c.clampByY;
        }});
        s.Axis(c.axis, c.value);
        s.Step(c.seconds);
        EXPECT_NEAR(s.player->lookPitch, c.lookPitch, 0.05f);
        EXPECT_NEAR(Signed(s.view->localEulerAngles().x), c.viewPitch, 0.05f);
        EXPECT_NEAR(s.player->lookYaw, c.lookYaw, 0.05f);
        EXPECT_NEAR(Signed(s.body->eulerAngles().y), c.bodyYaw, 0.05f);
        // Only the view pitches and only the body turns.
        EXPECT_NEAR(Signed(s.view->localEulerAngles().y), 0, 1e-3f);
        EXPECT_NEAR(Signed(s.body->eulerAngles().x), 0, 1e-3f);
    }
}

TEST(PlayerControllerLook, ClampFrameAppliesNoFurtherPitchAndLookIsFrozenByPause) {
    PlayerScene s(PlayerSettings{.controller = [](PlayerController& p) {
        p.clampXaxis = {-20, 40};
    }});
    s.Axis("Mouse Y", 1);
    s.Step(0.35);  // 35 degrees: under the limit
    EXPECT_NEAR(Signed(s.view->localEulerAngles().x), -35, 0.05f);
    // This frame would add 10 degrees to 35, so the accumulator is cut to 40. The view must land
    // on -20 exactly; if the frame's own 10 degrees were still applied, it would miss by far more
    // than the tolerance.
    s.world.Frame(0.1);  // crosses 40 within this frame
    EXPECT_FLOAT_EQ(s.player->lookPitch, 40);
    EXPECT_NEAR(Signed(s.view->localEulerAngles().x), -20, 1e-3f);

    // With time running, the next half second would turn each accumulator by up to 50 degrees, so
    // unchanged values show that looking stops with the time scale.
    s.world.SetTimeScale(0);
    s.Axis("Mouse Y", -1);
    s.Axis("Mouse X", 1);
    s.Step(0.5);
    EXPECT_FLOAT_EQ(s.player->lookPitch, 40);
    EXPECT_FLOAT_EQ(s.player->lookYaw, 0);
    EXPECT_NEAR(Signed(s.body->eulerAngles().y), 0, 1e-3f);
}

struct WalkCase {
    const char* what;
    float yaw, h, v;
    // Must have unit length, because the test projects the movement onto it.
    Vec3 direction;  // expected world direction of travel
};

const WalkCase kWalkCases[] = {
    {"forward facing +Z", 0, 0, 1, {0, 0, 1}},
    {"forward facing yaw 90 goes +X", 90, 0, 1, {1, 0, 0}},
    {"strafe right facing yaw 90 goes -Z", 90, 1, 0, {0, 0, -1}},
    {"backward facing yaw 180 goes +Z", 180, 0, -1, {0, 0, 1}},
};

TEST(PlayerControllerWalk, JoystickMovesAtWalkingSpeedAlongTheHeadingOnTheFloor) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(c.what);
        PlayerScene s(PlayerSettings{.controller = [](PlayerController& p) { p.moveSpeed = 4; }});
        s.body->SetEulerAngles({0, c.yaw, 0});
        const Vec3 start = s.body->position();
        s.Axis("Horizontal", c.h);
        s.Axis("Vertical", c.v);
        s.Step(2.5);
        const Vec3 moved = s.body->position() - start;
        // A scene value of moveSpeed is replaced by the walking speed on the first free frame.
        EXPECT_FLOAT_EQ(s.player->moveSpeed, PlayerController::kWalkSpeed);
        EXPECT_TRUE(s.player->playerIsWalking);
        // The dot product is the distance covered along the expected direction; a wrong heading or
        // speed changes it.
        EXPECT_NEAR(glm::dot(moved, c.direction), PlayerController::kWalkSpeed * 2.5f, 0.1f);
        // Removing that projection leaves only sideways and vertical drift, which must stay close
        // to zero.
        EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0, 0.03f);
        EXPECT_TRUE(s.body->GetComponent<CharacterController>()->isGrounded());

        s.Axis("Horizontal", 0);
        s.Axis("Vertical", 0);
        // Gives the player a moment to stop before the resting position is taken.
        s.Step(0.1);
        const Vec3 rest = s.body->position();
        s.Step(0.5);
        EXPECT_FALSE(s.player->playerIsWalking);
        EXPECT_TRUE(NearlyEqual(s.body->position(), rest, 1e-3f));
    }
}

TEST(PlayerControllerWalk, MoverAppliesGravityWithTheJoystickAtRest) {
    PlayerScene s;
    // No axis is set, so only falling can bring the height from 1.5 down to the floor, while x
    // must stay at 2.
    s.body->GetComponent<CharacterController>()->Teleport({2, 1.5f, 2});
    s.Step(1.5);
    EXPECT_NEAR(s.body->position().y, 0, 0.06f);
    EXPECT_NEAR(s.body->position().x, 2, 1e-2f);
    EXPECT_FALSE(s.player->playerIsWalking);
}

// Blocked and seated states, with the joystick and look pad held throughout.
struct StateCase {
    const char* what;
    // Set once the player is already walking, so each row shows whether the state keeps or clears
    // the values.
    bool seated, blocked;
    bool walking;     // playerIsWalking afterwards
    float moveSpeed;  // afterwards
};

// While seated, playerIsWalking stays true although the body stands still, so the flag alone does
// not prove movement.
const StateCase kStateCases[] = {
    {"seated while walking keeps walking flag and speed", true, false, true,
     PlayerController::kWalkSpeed},
    {"blocked clears walking and speed", false, true, false, 0},
    {"blocked while seated clears them too", true, true, false, 0},
};

TEST(PlayerControllerStates, SeatedAndBlockedFreezeWalkingAndLooking) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.what);
        PlayerScene s;
        s.Axis("Vertical", 1);
        s.Step(0.5);  // walking, free
        // Without a walking player the later checks would prove nothing. A failure here ends the
        // whole test, including the remaining rows.
        ASSERT_TRUE(s.player->playerIsWalking);
        s.player->isWatchingTV = c.seated;
        s.player->blockPlayer = c.blocked;
        // The look axes are set only now, together with the flags, so lookYaw must still be 0
        // after the frozen second.
        s.Axis("Mouse X", 1);
        s.Axis("Mouse Y", 1);
        const Vec3 at = s.body->position();
        const Quat bodyTurn = s.body->rotation();
        const Quat viewTurn = s.view->localRotation();
        s.Step(1.0);
        EXPECT_EQ(s.player->playerIsWalking, c.walking);
        EXPECT_FLOAT_EQ(s.player->moveSpeed, c.moveSpeed);
        EXPECT_LT(glm::length(s.body->position() - at), 1e-3f);
        // A quaternion and its negation are the same rotation, hence the absolute value. The bound
        // allows a turn of about half a degree.
        EXPECT_GT(std::abs(glm::dot(s.body->rotation(), bodyTurn)), 0.99999f);
        EXPECT_GT(std::abs(glm::dot(s.view->localRotation(), viewTurn)), 0.99999f);
        EXPECT_FLOAT_EQ(s.player->lookYaw, 0);

        // Free again: walking and looking resume at once.
        s.player->isWatchingTV = false;
        s.player->blockPlayer = false;
        s.Step(0.5);
        EXPECT_TRUE(s.player->playerIsWalking);
        EXPECT_FLOAT_EQ(s.player->moveSpeed, PlayerController::kWalkSpeed);
        EXPECT_GT(glm::length(s.body->position() - at), 0.4f);
        // Half a second at full axis gives about 50 degrees; 40 leaves some slack.
        EXPECT_GT(s.player->lookYaw, 40);
    }
}

// Reads the registered controller when its own scene starts, wherever it sits in the scene.
class InstanceReader : public Component {
public:
    // Not owned, and valid only while the scene holding that controller is loaded.
    PlayerController* seenAtStart = nullptr;
    void Start() override { seenAtStart = PlayerController::instance.get(); }
};

TEST(PlayerControllerInstance, FirstLiveControllerRegistersAndTheNextSceneReplacesIt) {
    // Declared before the world, so it is destroyed after it.
    AppContext context;
    World world;
    world.RegisterScene(1, "One", [](World& w) {
        // Created ahead of both players, so a controller that registered only in its own Start
        // could come too late for this reader.
        w.CreateObject("Reader").AddComponent<InstanceReader>();
        test::BuildFloor(w);
        test::BuildPlayer(w, {}, {0, 0.02f, 0}, "First");
        // A later controller in the same scene must not take over the registration from the first.
        test::BuildPlayer(w, {}, {3, 0.02f, 0}, "Second");
    });
    world.RegisterScene(2, "Two", [](World& w) {
        test::BuildFloor(w);
        // The value 2 marks this scene's controller, so the last check can recognise it through
        // the instance.
        test::BuildPlayer(w, {.controller = [](PlayerController& p) { p.mouseSensetivity = 2; }});
    });

    world.LoadSceneNow("One");
    world.Frame(test::kFrame);
    PlayerController* first = world.Find("First")->GetComponent<PlayerController>();
    ASSERT_EQ(PlayerController::instance.get(), first);
    EXPECT_EQ(world.Find("Reader")->GetComponent<InstanceReader>()->seenAtStart, first);

    world.LoadSceneNow("Two");
    world.Frame(test::kFrame);
    // Stops the test before the instance is dereferenced below if it no longer refers to a live
    // controller.
    ASSERT_TRUE(PlayerController::instance.alive());
    EXPECT_EQ(PlayerController::instance.get(),
              world.Find("Player")->GetComponent<PlayerController>());
    EXPECT_EQ(PlayerController::instance->mouseSensetivity, 2);
}

TEST(PlayerDump, DumpRecordCarriesThePlayerPose) {
    PlayerScene s(PlayerSettings{.controller = [](PlayerController& p) {
        // Wide enough that the 25 degrees of this test stay unclamped.
        p.clampXaxis = {-60, 60};
    }});
    // Facing yaw 90 turns forward walking into travel along +X, which the check on pos.x relies
    // on.
    s.body->SetEulerAngles({0, 90, 0});
    s.Axis("Vertical", 1);
    s.Axis("Mouse Y", -1);  // look down
    s.Step(0.25);
    const nlohmann::json rec = s.world.Dump({"Player"});
    // Indexing a const json object with a missing key is undefined, so the key is checked first.
    ASSERT_TRUE(rec.contains("player")) << rec.dump();
    const nlohmann::json& p = rec["player"];
    const Vec3 pos = s.body->position();
    EXPECT_NEAR(p["pos"][0].get<double>(), pos.x, 1e-3);
    EXPECT_NEAR(p["pos"][1].get<double>(), pos.y, 1e-3);
    EXPECT_NEAR(p["pos"][2].get<double>(), pos.z, 1e-3);
    EXPECT_GT(pos.x, 0.25);
    EXPECT_NEAR(p["yaw"].get<double>(), 90, 0.01);
    // The dumped pitch has the sign of the view angle: 0.25 s of looking down takes the
    // accumulator to -25 and the view to +25.
    EXPECT_NEAR(p["pitch"].get<double>(), 25, 0.05);
    EXPECT_EQ(p["walking"], true);
}

}  // namespace
}  // namespace lh
