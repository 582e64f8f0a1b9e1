// The way through the house the task arrow leads along: from room to room through the doorways
// and over the stairs, each leg in the clear once the doors stand open.
#include <string>
#include <vector>

#include <cmath>

#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/house/house_layout.h"
#include "game/house/house_rooms.h"
#include "game/house/house_way.h"
#include "game/household/door_handler.h"
#include "game/layers.h"
#include "game/player/player_controller.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

class HouseWayTest : public SceneTest {
protected:
    static Vec3 OverTheFurniture(Vec3 p) {
        p.y = (p.y > house::kUpperFloor - 0.3f ? house::kUpperFloor : 0.0f) + 1.8f;
        return p;
    }
    // The rooms the way passes through (where each leg's middle lies), following one waypoint
    // after the other from where the last one was.
    std::vector<std::string> Follow(Vec3 from, const Vec3& to) {
        std::vector<std::string> rooms;
        for (int leg = 0; leg < 12; ++leg) {
            const house::Waypoint w = house::NextWaypoint(from, to);
            const Vec3 d = w.point - from;
            // Over the furniture, under the doors' lintels: only walls can stand across.
            const Vec3 a = OverTheFurniture(from), b = OverTheFurniture(w.point);
            RaycastHit hit;
            EXPECT_FALSE(Physics::Raycast(a, b - a, glm::length(b - a), kRayBlockingLayers, &hit))
                << "across the leg to " << w.point.x << " " << w.point.y << " " << w.point.z << ": "
                << (hit.collider ? hit.collider->gameObject().name() : "") << " at " << hit.point.x
                << " " << hit.point.y << " " << hit.point.z;
            const std::string room(house::RoomNameAt(from + d * 0.5f));
            if (rooms.empty() || rooms.back() != room) rooms.push_back(room);
            if (w.direct) return rooms;
            from = w.point;
        }
        ADD_FAILURE() << "the way never arrives";
        return rooms;
    }
};

TEST_F(HouseWayTest, LeadsThroughTheDoorwaysAndOverTheStairs) {
    Load(1);
    for (const char* door : {"KitchenDoor", "ChangingRoomDoor", "BedroomDoor"})
        Find(door).GetComponent<DoorHandler>()->OpenTheDoor();
    Run(60);
    const Vec3 hallEye{2.0f, 1.5f, 9.6f}, kitchenEye{2.6f, 1.5f, 2.0f};
    const Vec3 changingDesk{-5.5f, 1.0f, 0.2f}, cot{-4.5f, 3.2f, 0.5f};
    struct Case {
        const char* what;
        Vec3 from, to;
        std::vector<std::string> rooms;
    } cases[] = {
        {"same room: straight there", kitchenEye, {1.6f, 1.0f, 3.4f}, {"Kitchen"}},
        {"hall to the changing desk",
         hallEye,
         changingDesk,
         {"Hall", "Living room", "Changing room"}},
        {"kitchen to the cot",
         kitchenEye,
         cot,
         {"Kitchen", "Hall", "Living room", "Stair hall", "Upstairs", "Nursery, upstairs"}},
        {"cot back down to the kitchen",
         {-5.0f, 4.0f, 1.0f},
         {2.6f, 1.0f, 1.0f},
         {"Nursery, upstairs", "Upstairs", "Stair hall", "Living room", "Hall", "Kitchen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Follow(c.from, c.to), c.rooms);
    }
}

// Seen along its wall from far off its normal, a doorway is a sliver of wall: the way leads to
// the floor in front of it first, and from there through it.
TEST(HouseWay, ADoorwaySeenAlongItsWallIsApproachedFromTheFront) {
    const Vec3 cot{-4.5f, 3.2f, 0.5f};
    const float openingZ = (house::kStairHallOpeningZ0 + house::kStairHallOpeningZ1) / 2;
    const house::Waypoint along = house::NextWaypoint({-3.0f, 1.5f, 3.0f}, cot);
    EXPECT_GT(along.point.x, house::kWingX + 0.5f);  // out in the living room
    EXPECT_NEAR(along.point.z, openingZ, 0.01f);
    const house::Waypoint front = house::NextWaypoint(along.point, cot);
    EXPECT_NEAR(front.point.x, house::kWingX, 0.01f);  // the doorway itself
    EXPECT_NEAR(front.point.z, openingZ, 0.01f);
}

// A player who only walks where the arrow points (the stick held forward, the body turned to
// the next waypoint every frame) arrives: up to the nursery from the living room and the stair
// hall, and down from every part of the upper floor to the changing room and the kitchen,
// without sticking anywhere.
TEST_F(HouseWayTest, WalkingWhereTheWayPointsArrives) {
    Load(1);
    Find("Baby").SetActive(false);
    for (const char* door : {"KitchenDoor", "ChangingRoomDoor", "BedroomDoor"})
        Find(door).GetComponent<DoorHandler>()->OpenTheDoor();
    Run(60);
    PlayerController& player = *PlayerController::instance.get();
    const Vec3 cot{-4.5f, 3.2f, 0.5f}, desk{-4.75f, 1.0f, -1.0f}, island{1.6f, 1.0f, 2.6f};
    const struct {
        const char* from;
        Vec3 at, to;
        const char* room;
    } cases[] = {
        {"the living room", {-1.5f, 0.76f, 6.5f}, cot, "Nursery, upstairs"},
        {"the living room, along the wing's wall", {-3.0f, 0.76f, 3.0f}, cot, "Nursery, upstairs"},
        {"the living room, by the TV along the wing's wall", {-3.0f, 0.76f, -1.3f}, desk,
         "Changing room"},
        {"the stair hall, by the flight's side", {-4.4f, 0.76f, 6.9f}, cot, "Nursery, upstairs"},
        {"the stair hall's doorway", {-3.2f, 0.76f, 7.5f}, cot, "Nursery, upstairs"},
        {"the strip before the nursery door", {-4.8f, 3.26f, 2.9f}, desk, "Changing room"},
        {"the landing's far end", {-4.0f, 3.26f, 7.5f}, desk, "Changing room"},
        {"the nursery", {-4.5f, 3.26f, 0.5f}, island, "Kitchen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        player.TeleportTo(c.at, 270);
        Run(2);
        bool arrived = false;
        for (int f = 0; f < 25 * 60 && !arrived; ++f) {
            const Vec3 eye = player.gameObject().child(0)->position();
            const house::Waypoint w = house::NextWaypoint(eye, c.to);
            const Vec3 d = w.point - eye;
            player.gameObject().SetRotation(
                QuatFromEuler({0, glm::degrees(std::atan2(d.x, d.z)), 0}));
            Input::SetAxis(InputSource::Script, "Vertical", 1);
            Run(1);
            arrived = house::RoomNameAt(player.gameObject().position()) == c.room;
        }
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        const Vec3 at = player.gameObject().position();
        EXPECT_TRUE(arrived) << "stuck at " << at.x << " " << at.y << " " << at.z;
    }
}

// A player in the stair hall who walks straight at the flight where they see it (its middle,
// halfway up) slides onto its foot: no corner beside the flight to stick in.
TEST_F(HouseWayTest, WalkingStraightAtTheFlightFromTheStairHallGetsOntoIt) {
    Load(1);
    Find("Baby").SetActive(false);
    PlayerController& player = *PlayerController::instance.get();
    const float midZ = house::kStairTopZ + house::kStairSteps * house::kStairTread / 2;
    const Vec3 halfway{(house::kStairX0 + house::kStairX1) / 2, 0, midZ};
    const Vec3 starts[] = {{-3.2f, 0.76f, house::kStairHallOpeningZ0 + 0.3f},
                           {-3.2f, 0.76f, house::kStairHallOpeningZ1 - 0.3f},
                           {-4.3f, 0.76f, 7.6f}};
    for (const Vec3& start : starts) {
        SCOPED_TRACE(start.z);
        player.TeleportTo(start, 270);
        Run(2);
        const Vec3 d = halfway - start;
        player.gameObject().SetRotation(
            QuatFromEuler({0, glm::degrees(std::atan2(d.x, d.z)), 0}));
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        world.Advance(6, kFrame);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        const Vec3 at = player.gameObject().position();
        EXPECT_GT(at.y, 0.76f + 3 * house::kStairRise) << "stuck at " << at.x << " " << at.z;
    }
}

TEST_F(HouseWayTest, ADoorwayBeingWalkedThroughCountsAsPassed) {
    // In the kitchen's doorway, bound for the living room: the next point is straight through
    // into the hall, clear of the jambs, not the doorway underfoot; from just past it, the
    // hall's opening to the living room.
    const float doorMiddle = house::kKitchenDoorX0 + house::kDoorWidth / 2;
    const Vec3 inDoorway{doorMiddle, 1.5f, house::kKitchenNorthZ - 0.2f};
    const house::Waypoint w = house::NextWaypoint(inDoorway, {-1.5f, 1.0f, 2.0f});
    EXPECT_FALSE(w.direct);
    EXPECT_NEAR(w.point.x, doorMiddle, 0.01f);
    EXPECT_GT(w.point.z, house::kKitchenNorthZ + 0.5f);
    const house::Waypoint on = house::NextWaypoint(w.point, {-1.5f, 1.0f, 2.0f});
    EXPECT_NEAR(on.point.x, house::kMidX, 0.01f);
    // On the landing beside the top of the flight, bound downstairs: to the strip in front of
    // the flight's top (the banister closes its side along the landing), not along the landing
    // past the railing toward the foot below; from that strip, down the flight.
    const house::Waypoint down = house::NextWaypoint({-4.9f, 4.0f, 3.6f}, {-1.5f, 1.0f, 2.0f});
    EXPECT_FALSE(down.direct);
    EXPECT_GT(down.point.x, house::kStairX0);
    EXPECT_LT(down.point.x, house::kStairX1);
    EXPECT_LT(down.point.z, house::kStairTopZ);
    const house::Waypoint onto = house::NextWaypoint(down.point, {-1.5f, 1.0f, 2.0f});
    EXPECT_TRUE(house::OnStairs(onto.point));
    // Outside the house there is no way to find: straight at it.
    EXPECT_TRUE(house::NextWaypoint({9, 1.5f, 9}, {2.6f, 1.0f, 1.0f}).direct);
}

}  // namespace
}  // namespace lh::test
