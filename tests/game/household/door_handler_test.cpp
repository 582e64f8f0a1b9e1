#include "game/household/door_handler.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/household/household_scene.h"

namespace lh {
namespace {

using test::HouseholdScene;
using test::Report;

DoorHandler& SpawnDoor(World& world, const std::string& name, float yaw = 0) {
    GameObject& leaf = world.CreateObject(name);
    leaf.SetEulerAngles({0, yaw, 0});
    leaf.SetLayer(8);
    return leaf.AddComponent<DoorHandler>();
}

TEST(DoorHandler, SwingsOpenAndShutWithSoundsAndKeepsLayerEight) {
    HouseholdScene scene(2);
    DoorHandler& door = SpawnDoor(scene.world, "BedroomDoor", 350);
    door.OpenTheDoor();
    EXPECT_TRUE(door.isOpened);
    scene.world.Advance(0.25);
    // Halfway through the half-second swing, the short way from 350 to 80.
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 35.0f, 3.0f);
    scene.world.Advance(0.3);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 80.0f, 1e-2f);
    EXPECT_EQ(door.gameObject().layer(), 8);

    door.CloseThedoor();
    EXPECT_FALSE(door.isOpened);
    scene.world.Advance(0.6);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 350.0f, 1e-2f);
    EXPECT_EQ(door.gameObject().layer(), 8);
    EXPECT_EQ(scene.Sounds(), (std::vector<std::string>{"DoorOPEN", "DoorCLOSE"}));
}

TEST(DoorHandler, NonCloseableDoorTakesTheMaskValueAsItsLayer) {
    struct Case {
        std::uint32_t afterOpenLayer;
        int expectedLayer;
        int errorLines;  // over two openings
    };
    const Case cases[] = {
        {2, 2, 0},         // the mask's value, not the index of its bit (which would be 1)
        {0, 0, 0},
        {31, 31, 0},
        {1u << 8, 8, 1},   // 256 is no layer: stays on 8, logged once for both openings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterOpenLayer);
        HouseholdScene scene(1);
        DoorHandler& door = SpawnDoor(scene.world, "CellarDoor");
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
    HouseholdScene scene(3);
    DoorHandler& door = SpawnDoor(scene.world, "KitchenDoor");
    door.isLocked = true;
    door.OpenTheDoor();
    scene.world.Advance(0.6);
    EXPECT_TRUE(door.isOpened);
    EXPECT_NEAR(door.gameObject().eulerAngles().y, 90.0f, 1e-2f);
    door.CloseThedoor();
    EXPECT_FALSE(door.isOpened);
    EXPECT_TRUE(door.isLocked);
    EXPECT_EQ(scene.Reports(), (std::vector<Report>{{1, 2}}));
}

TEST(DoorHandler, CloseReportsPerLevelWithItsOwnFirstUseInLevelOne) {
    struct Case {
        int level;
        std::vector<Report> expected;  // closes: A, A, B, A
        int useCountA;
    };
    const Case cases[] = {
        {1, {{2, 2}, {5, 2}, {2, 2}, {5, 2}}, 2},
        {2, {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, 1},
        {3, {{1, 2}, {1, 2}, {1, 2}, {1, 2}}, 1},
        {0, {}, 1},  // no level running: nothing is sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        HouseholdScene scene(c.level);
        DoorHandler& a = SpawnDoor(scene.world, "DoorA");
        DoorHandler& b = SpawnDoor(scene.world, "DoorB");
        a.OpenTheDoor();  // opening reports nothing
        a.CloseThedoor();
        a.CloseThedoor();
        b.CloseThedoor();
        a.CloseThedoor();
        EXPECT_EQ(scene.Reports(), c.expected);
        EXPECT_EQ(a.useCount, c.useCountA);
    }
}

}  // namespace
}  // namespace lh
