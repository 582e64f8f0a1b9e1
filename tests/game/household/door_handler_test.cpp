#include "game/household/door_handler.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "tests/game/fixtures/test_level.h"
#include "tests/game/player/player_scene.h"

namespace lh {
namespace {

using test::Report;
using test::TestLevel;

DoorHandler& SpawnDoor(World& world, const std::string& name, float yaw = 0) {
    GameObject& leaf = world.CreateObject(name);
    leaf.SetEulerAngles({0, yaw, 0});
    leaf.SetLayer(8);
    return leaf.AddComponent<DoorHandler>();
}

TEST(DoorHandler, SwingsOpenAndShutWithSoundsAndKeepsLayerEight) {
    TestLevel level(2);
    DoorHandler& door = SpawnDoor(level.world, "BedroomDoor", 350);
    door.OpenTheDoor();
    EXPECT_TRUE(door.isOpened);
    level.Step(0.25);
    // Halfway through the half-second swing, the short way from 350 to 80.
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 35.0f, 3.0f);
    level.Step(0.3);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 80.0f, 1e-2f);
    EXPECT_EQ(door.gameObject().layer(), 8);

    door.CloseThedoor();
    EXPECT_FALSE(door.isOpened);
    level.Step(0.6);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 350.0f, 1e-2f);
    EXPECT_EQ(door.gameObject().layer(), 8);
    EXPECT_EQ(level.Sounds(), (std::vector<std::string>{"DoorOPEN", "DoorCLOSE"}));
}

TEST(DoorHandler, NonCloseableDoorTakesTheMaskValueAsItsLayer) {
    struct Case {
        std::uint32_t afterOpenLayer;
        int expectedLayer;
        int errorLines;  // over two openings
    };
    const Case cases[] = {
        {2, 2, 0},  // the mask's value, not the index of its bit (which would be 1)
        {0, 0, 0},
        {31, 31, 0},
        {1u << 8, 8, 1},  // 256 is no layer: stays on 8, logged once for both openings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterOpenLayer);
        TestLevel level(1);
        DoorHandler& door = SpawnDoor(level.world, "CellarDoor");
        door.isCloseable = false;
        door.afterOpenLayer = c.afterOpenLayer;
        Log::Capture log;
        door.OpenTheDoor();
        door.CloseThedoor();  // a level script may close any door; the layer stays
        door.OpenTheDoor();
        EXPECT_EQ(door.gameObject().layer(), c.expectedLayer);
        EXPECT_EQ(log.Count("CellarDoor"), c.errorLines);
    }
}

TEST(DoorHandler, LockOnlyGatesThePlayerNotTheScripts) {
    TestLevel level(3);
    DoorHandler& door = SpawnDoor(level.world, "KitchenDoor");
    door.isLocked = true;
    door.OpenTheDoor();
    level.Step(0.6);
    EXPECT_TRUE(door.isOpened);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 90.0f, 1e-2f);
    door.CloseThedoor();
    EXPECT_FALSE(door.isOpened);
    EXPECT_TRUE(door.isLocked);
    EXPECT_EQ(level.Reports(), (std::vector<Report>{{1, 2}}));
}

TEST(DoorHandler, CloseReportsPerLevelWithItsOwnFirstUseInLevelOne) {
    struct Case {
        int level;
        std::vector<Report> expected;  // closes: A, A, B, A
    };
    const Case cases[] = {
        {1, {{2, 2}, {5, 2}, {2, 2}, {5, 2}}},
        {2, {{2, 2}, {2, 2}, {2, 2}, {2, 2}}},
        {3, {{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        {0, {}},  // no level running: nothing is sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestLevel level(c.level);
        DoorHandler& a = SpawnDoor(level.world, "DoorA");
        DoorHandler& b = SpawnDoor(level.world, "DoorB");
        a.OpenTheDoor();  // opening reports nothing
        a.CloseThedoor();
        a.CloseThedoor();
        b.CloseThedoor();
        a.CloseThedoor();
        EXPECT_EQ(level.Reports(), c.expected);
    }
}

// Taps come as fast as a phone allows: whatever the order and spacing of the calls, the leaf
// ends at the closed pose it was built in or a quarter turn from it, as isOpened says.
TEST(DoorHandler, AnySequenceOfSwingsEndsAtTheClosedOrTheOpenAngle) {
    struct Case {
        const char* calls;  // o = OpenTheDoor, c = CloseThedoor
        double gap;         // seconds between calls
    };
    const Case cases[] = {
        {"oc", 0.05}, {"oc", 0.2},  {"oco", 0.05}, {"ococ", 0.1},
        {"oo", 0.05}, {"cc", 0.05}, {"occo", 0.0}, {"ocococ", 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calls) + " every " + std::to_string(c.gap) + " s");
        TestLevel level(2);
        DoorHandler& door = SpawnDoor(level.world, "KitchenDoor", 350);
        for (const char* call = c.calls; *call; ++call) {
            if (*call == 'o')
                door.OpenTheDoor();
            else
                door.CloseThedoor();
            level.Step(c.gap);
        }
        level.Step(0.6);
        EXPECT_EQ(door.isOpened, c.calls[std::string(c.calls).size() - 1] == 'o');
        EXPECT_NEAR(door.gameObject().eulerAngles().y, door.isOpened ? 80.0f : 350.0f, 1e-2f);
    }
}

// A door swinging through where the player stands passes through the capsule instead of
// shoving the player across the room, and the player walks on from there.
TEST(DoorHandler, ASwingingDoorNeverPushesThePlayer) {
    test::PlayerScene scene;
    World& w = scene.world;
    // A leaf like the house's: hinge at the origin, running along +X when closed; opening
    // turns it towards -Z, through where the player stands.
    GameObject& leaf = w.CreateObject("KitchenDoor");
    leaf.SetPosition({0, 0, 0});
    leaf.SetLayer(8);
    auto& box = leaf.AddComponent<BoxCollider>();
    box.SetCenter({0.45f, 1.0f, 0});
    box.SetSize({0.9f, 2.0f, 0.04f});
    DoorHandler& door = leaf.AddComponent<DoorHandler>();
    scene.body->GetComponent<CharacterController>()->Teleport({0.2f, 0.02f, -0.6f});
    scene.Step(0.3);
    const Vec3 standing = scene.body->position();

    door.OpenTheDoor();
    scene.Step(0.8);
    EXPECT_LT(glm::distance(scene.body->position(), standing), 0.02f);
    door.CloseThedoor();
    scene.Step(0.8);
    EXPECT_LT(glm::distance(scene.body->position(), standing), 0.02f);

    // Walking away (towards +X, the body faces +Z) still works from where the door left it.
    scene.Axis("Horizontal", 1);
    scene.Step(0.5);
    scene.Axis("Horizontal", 0);
    EXPECT_GT(scene.body->position().x, standing.x + 0.3f);
}

}  // namespace
}  // namespace lh
