/*
 * Opens and closes a fridge door through its handler, by hand or by the automatic delay, and
 * checks the door's yaw, the layer, the sounds and the dimming of lights. SpawnFridge builds a
 * body on layer 8 with the door as its child, and the tests then call the handler and step the
 * level's clock. Door and lights move over about half a second, so a test has to step past that
 * before it reads a final value. The open flag is checked alongside the yaw.
 */
#include "game/household/fridge_handler.h"

#include <gtest/gtest.h>

#include "engine/core/light.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::TestLevel;

constexpr int kOpenLayer = 3;

// Plain pointers to objects held by the World that was passed in, so use them only while that
// level exists.
struct Fridge {
    FridgeHandler* handler;
    GameObject* door;
};

// The door rests at a yaw of 10 instead of 0, so the tests can tell a turn relative to the closed
// pose, 10 + 90 = 100, from a fixed open angle.
Fridge SpawnFridge(World& world, bool autoClose, float delay = 4.0f) {
    GameObject& body = world.CreateObject("Fridge");
    body.SetLayer(8);
    GameObject& door = world.CreateObject("FridgeDoor", &body);
    door.SetLocalEulerAngles({0, 10, 0});
    FridgeHandler& h = body.AddComponentWith<FridgeHandler>([&](FridgeHandler& t) {
        t.doorTR = door.handle();
        t.autoClose = autoClose;
        t.autoCloseDelay = delay;
        t.afterOpenLayer = kOpenLayer;
    });
    return {&h, &door};
}

float DoorYaw(const Fridge& f) { return f.door->localEulerAngles().y; }

TEST(FridgeHandler, OpensOnceWithSoundAndStaysOpenWithoutAutoClose) {
    TestLevel level(3);
    Fridge f = SpawnFridge(level.world, false);
    f.handler->OpenTheFrigo();
    f.handler->OpenTheFrigo();  // already open: no sound, no second swing
    level.Step(0.6);
    EXPECT_TRUE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 100.0f, 1e-2f);
    EXPECT_EQ(f.handler->gameObject().layer(), kOpenLayer);
    // Far beyond the default delay of 4 seconds, which must have no effect while autoClose is off.
    level.Step(200);
    EXPECT_TRUE(f.handler->isOpened);

    f.handler->CloseTheFrigo();
    f.handler->CloseTheFrigo();  // already closed: nothing
    level.Step(0.6);
    EXPECT_FALSE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 10.0f, 1e-2f);
    EXPECT_EQ(f.handler->gameObject().layer(), 8);
    EXPECT_EQ(level.Sounds(), std::vector<std::string>{"PickingItem"});  // none on closing
    EXPECT_TRUE(level.Reports().empty());
}

TEST(FridgeHandler, NotInteractableDoesNothing) {
    TestLevel level(1);
    Fridge f = SpawnFridge(level.world, true);
    f.handler->isInteractable = false;
    f.handler->OpenTheFrigo();
    level.Step(0.6);
    EXPECT_FALSE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 10.0f, 1e-2f);
    EXPECT_TRUE(level.Sounds().empty());
}

// The first check falls at 3.9 s, just before the delay ends, and the second at 4.6 s, which
// leaves 0.6 s for the closing swing. The layer stays 8 although afterOpenLayer is 3, because this
// door closes by itself.
TEST(FridgeHandler, AutoClosesAfterTheDelayKeepingItsLayerWhileOpen) {
    TestLevel level(1);
    Fridge f = SpawnFridge(level.world, true, 4.0f);
    f.handler->OpenTheFrigo();
    level.Step(3.9);
    EXPECT_TRUE(f.handler->isOpened);
    EXPECT_EQ(f.handler->gameObject().layer(), 8);
    EXPECT_NEAR(DoorYaw(f), 100.0f, 1e-2f);
    level.Step(0.7);
    EXPECT_FALSE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 10.0f, 1e-2f);
}

TEST(FridgeHandler, ClosedByTheScriptBeforeTheDelayIsNotTurnedAgain) {
    TestLevel level(3);
    Fridge f = SpawnFridge(level.world, true, 4.0f);
    f.handler->OpenTheFrigo();
    level.Step(1.0);
    f.handler->CloseTheFrigo();
    level.Step(1.0);
    // Opened again by the player: the first opening's wait must not cut this one short.
    f.handler->OpenTheFrigo();
    level.Step(2.6);  // the first wait is over here
    EXPECT_TRUE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 100.0f, 1e-2f);
    level.Step(2.0);  // the second one too
    EXPECT_FALSE(f.handler->isOpened);
    EXPECT_NEAR(DoorYaw(f), 10.0f, 1e-2f);
}

TEST(FridgeHandler, DimsOnlyLightsOnDirectChildren) {
    TestLevel level(3);
    Fridge f = SpawnFridge(level.world, false);
    GameObject& parent = level.world.CreateObject("FridgeLights");
    Light& a = level.world.CreateObject("A", &parent).AddComponent<Light>();
    level.world.CreateObject("NoLight", &parent);
    GameObject& holder = level.world.CreateObject("Holder", &parent);
    Light& nested = level.world.CreateObject("Nested", &holder).AddComponent<Light>();
    Light& b = level.world.CreateObject("B", &parent).AddComponent<Light>();
    f.handler->lightingsParentTR = parent.handle();

    f.handler->setLightsIntensity(0.075f);
    level.Step(0.25);
    // Half of the way from 1 to 0.075 is 1 - 0.925 / 2 = 0.5375; the tolerance allows for frame
    // steps.
    EXPECT_NEAR(a.intensity, 0.54f, 0.05f);  // halfway from 1
    level.Step(0.3);
    EXPECT_FLOAT_EQ(a.intensity, 0.075f);
    EXPECT_FLOAT_EQ(b.intensity, 0.075f);
    EXPECT_FLOAT_EQ(nested.intensity, 1.0f);

    // A node without children, and no node at all, change nothing.
    f.handler->lightingsParentTR = level.world.CreateObject("Empty").handle();
    // Light A is read again at the end: had either call still reached the old parent, it would
    // have gone from 0.075 to 0.
    f.handler->setLightsIntensity(0.0f);
    f.handler->lightingsParentTR = nullptr;
    f.handler->setLightsIntensity(0.0f);
    level.Step(0.6);
    EXPECT_FLOAT_EQ(a.intensity, 0.075f);
}

}  // namespace
}  // namespace lh
