// The house around the game's fixed poses: each baby pose rests on its surface, the player's
// scripted poses are free and see what they must, the player can walk every room and climb to
// the nursery, and walls and furniture stop it.
#include <cmath>
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "game/house/house_layout.h"
#include "game/household/door_handler.h"
#include "game/player/player_controller.h"
#include "game/scenes/player_rig.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

constexpr float kSurfaceTolerance = 0.015f;  // metres

struct RestCase {
    const char* what;
    Vec3 pivot, euler;
    Vec3 supportLocal;    // the baby's contact point in its own frame (see the baby's poses)
    const char* surface;  // the object the contact lies on
};

// Sitting poses touch at the bottom (raised 0.09 on the ground and the sofa); lying poses touch
// with the back, 0.184 behind the pivot.
const RestCase kRests[] = {
    {"chair", {1.87f, 0.441f, 0.105f}, {0, 0, 0}, {0, 0, 0}, "BabyChair"},
    {"level three table", {1.85f, 0.45f, 0.1f}, {0, 0, 0}, {0, 0, 0}, "BabyChair"},
    {"level one floor", {2.3f, -0.09f, 3.75f}, {0, -35, 0}, {0, 0.09f, 0}, "HouseShell"},
    {"level two TV", {-1.56f, 0.33f, 2.63f}, {0, 180, 0}, {0, 0.09f, 0}, "Sofa"},
    {"changing desk", {-4.675f, 1.084f, -1.35f}, {-85, 90, 0}, {0, 0, -0.184f}, "ChangingDesk"},
    {"healed", {-5.0f, 0.81f, -1.35f}, {0, 0, 0}, {0, 0.09f, 0}, "ChangingDesk"},
    {"scary", {-5.0f, 0.76f, 1.15f}, {0, 0, 0}, {0, 0, 0}, "HouseShell"},
    {"cot", {-5.6f, 3.05f, 0.765f}, {-85, 0, 0}, {0, 0, -0.184f}, "BabyBed"},
};

class HouseTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Load(1);
        Find("Baby").SetActive(false);  // rays below must meet the house, not the baby
    }
    PlayerController& Player() { return *PlayerController::instance.get(); }
    Vec3 Body() { return Player().gameObject().position(); }
    void OpenAllDoors() {
        for (const char* name : {"ChangingRoomDoor", "BedroomDoor", "KitchenDoor"}) {
            auto* door = Find(name).GetComponent<DoorHandler>();
            door->isLocked = false;
            door->OpenTheDoor();
        }
        Run(40);
    }
    // Walks toward `target` (x, z) with the stick held forward; true when within reach.
    bool WalkTo(float x, float z, double timeoutSeconds = 20) {
        for (int f = 0; f < timeoutSeconds / kFrame; ++f) {
            const Vec3 at = Body();
            const float dx = x - at.x, dz = z - at.z;
            if (std::hypot(dx, dz) < 0.2f) {
                Input::SetAxis(InputSource::Script, "Vertical", 0);
                return true;
            }
            Player().gameObject().SetRotation(
                QuatFromEuler({0, glm::degrees(std::atan2(dx, dz)), 0}));
            Input::SetAxis(InputSource::Script, "Vertical", 1);
            world.Frame(kFrame);
        }
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        return false;
    }
};

TEST_F(HouseTest, EveryFixedBabyPoseRestsOnItsSurface) {
    for (const RestCase& c : kRests) {
        const Vec3 support = c.pivot + QuatFromEuler(c.euler) * c.supportLocal;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(support + Vec3(0, 0.2f, 0), -kUp, 1.0f, kAllLayers, &hit))
            << c.what;
        EXPECT_EQ(hit.object->name(), c.surface) << c.what;
        EXPECT_NEAR(hit.point.y, support.y, kSurfaceTolerance) << c.what;
        // Nothing solid sits in the baby's own space just above its contact.
        EXPECT_FALSE(Physics::Raycast(support + Vec3(0, 0.02f, 0), kUp, 0.3f))
            << c.what << ": head room";
    }
}

TEST_F(HouseTest, ScriptedPlayerPosesAreFreeAndSeeWhatTheyMust) {
    // Level three's fridge event: from the hall, through the vanished kitchen door, the lifted
    // and turned fridge is the first thing on the line of sight.
    Find("KitchenDoor").SetActive(false);
    GameObject& fridge = Find("Fridge");
    fridge.SetPositionAndRotation({1.65f, 1.76f, 3.25f}, QuatFromEuler({0, 180, 0}));
    Run(1);
    const Vec3 eye = Vec3(2.6f, 0.9f, 10.35f) + Vec3(0, player_rig::kEyeAbovePivot, 0);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(eye, glm::normalize(fridge.position() - eye), 10.0f, kAllLayers, &hit));
    // The body itself is not in the way: it is still at its start.
    EXPECT_EQ(hit.object->name(), "Fridge");

    // The poses the scripts put the player in are free: standing there, nothing pushes it.
    struct Pose {
        Vec3 at;
        float yaw;
    };
    for (const Pose& p : {Pose{{2.6f, 0.9f, 10.35f}, 175}, Pose{{-4.9f, 0.76f, 1.6f}, 189.3f}}) {
        Player().TeleportTo(p.at, p.yaw);
        Run(60);
        const Vec3 now = Body();
        EXPECT_NEAR(now.x, p.at.x, 0.01f);
        EXPECT_NEAR(now.z, p.at.z, 0.01f);
        EXPECT_NEAR(now.y, player_rig::kStandingPivot, 0.03f) << "stands on the floor";
    }

    // Level three's floating baby crosses open air once the nursery door is open.
    OpenAllDoors();
    const Vec3 from{-5.05f, 3.58f, 3.75f}, to{-4.24f, 3.55f, 0.33f};
    EXPECT_FALSE(Physics::Raycast(from, glm::normalize(to - from), glm::length(to - from)));
}

TEST_F(HouseTest, PlayerWalksEveryRoomAndClimbsToTheNursery) {
    OpenAllDoors();
    struct Leg {
        const char* room;
        float x, z;
    };
    const Leg route[] = {
        {"hall", 1.85f, 5.3f},          {"kitchen", 1.85f, 4.0f},  {"kitchen", 2.7f, 3.0f},
        {"kitchen", 2.7f, 0.2f},        {"kitchen", 2.7f, 3.0f},   {"kitchen door", 1.85f, 4.1f},
        {"hall", 1.85f, 5.9f},          {"living", -0.3f, 5.9f},   {"living", -0.25f, 1.9f},
        {"living", -2.5f, 1.9f},        {"living", -2.5f, 0.6f},   {"changing room", -4.2f, 0.6f},
        {"changing room", -4.6f, -0.5f}, {"changing room", -4.2f, 0.6f}, {"living", -2.5f, 0.6f},
        {"living", -2.5f, 1.9f},
        {"living", -0.25f, 1.9f},       {"living", -0.3f, 6.9f},
        // Round the sofa's west end, between its arm and the wall, and back.
        {"living", -2.9f, 4.3f},        {"living", -2.9f, 2.2f},   {"living", -2.9f, 4.3f},
        {"stair hall", -4.5f, 6.9f},
        {"stair hall", -4.6f, 7.3f},    {"stairs", -5.77f, 7.3f},  {"stairs", -5.77f, 3.0f},
        {"landing", -4.75f, 2.9f},      {"nursery", -4.75f, 1.8f}, {"nursery", -4.4f, 0.4f},
    };
    for (const Leg& leg : route)
        ASSERT_TRUE(WalkTo(leg.x, leg.z))
            << "stuck on the way to the " << leg.room << " at (" << leg.x << ", " << leg.z
            << "), body at " << Body().x << ", " << Body().y << ", " << Body().z;
    Run(30);
    EXPECT_NEAR(Body().y, 2.5f + player_rig::kStandingPivot, 0.03f) << "upstairs";
}

TEST_F(HouseTest, TheOpenChangingRoomDoorLeavesItsDoorwayFree) {
    OpenAllDoors();
    // Straight in at a slant from either side of the doorway: from the TV's end of the room and
    // from the sofa's. A leaf standing out into the room turned both away.
    struct Way {
        const char* from;
        Vec3 start;
    };
    const float middle = house::kChangingDoorZ0 + house::kDoorWidth / 2;
    const Way ways[] = {{"the TV", {-2.3f, 0.76f, middle - 1.1f}},
                        {"the sofa", {-2.6f, 0.76f, middle + 1.2f}}};
    for (const Way& w : ways) {
        Player().TeleportTo(w.start, 270);
        Run(2);
        EXPECT_TRUE(WalkTo(-3.9f, middle, 6)) << "from " << w.from << ": stuck at " << Body().x
                                              << ", " << Body().z;
    }
    // Open, the leaf lies along the living room's side of the wall, south of the opening.
    GameObject& leaf = Find("ChangingRoomDoor");
    const Vec3 tip = leaf.position() + leaf.rotation() * Vec3(house::kDoorWidth, 0, 0);
    EXPECT_GT(tip.x, house::kWingX);
    EXPECT_LT(tip.x, house::kWingX + 0.25f) << "the open leaf stands out into the room";
    EXPECT_LT(tip.z, house::kChangingDoorZ0 - 0.5f);
}

TEST_F(HouseTest, WallsFurnitureAndClosedDoorsStopThePlayer) {
    struct Block {
        const char* what;
        Vec3 start;
        float yaw;
        int axis;  // 0 x, 2 z: the coordinate that must not pass `limit`
        float limit;
        bool greater;  // walking toward larger values
    };
    const float r = player_rig::kCapsuleRadius;
    const Block blocks[] = {
        {"hall east wall", {2.5f, 0.76f, 8.0f}, 90, 0, 3.4f - 0.06f - r + 0.01f, true},
        {"sofa back", {-1.65f, 0.76f, 4.5f}, 180, 2, 3.45f + r - 0.01f, false},
        {"kitchen island", {1.0f, 0.76f, 1.8f}, 0, 2, 2.32f - r + 0.01f, true},
        {"closed changing-room door",
         {-2.5f, 0.76f, -0.5f},
         270,
         0,
         -3.3f + 0.02f + r - 0.01f,
         false},
        {"closed nursery door", {-4.75f, 3.26f, 3.0f}, 180, 2, 2.5f + 0.02f + r - 0.01f, false},
        // Pressing on into a kitchen chair does not climb it (and from it the table).
        {"kitchen chair", {1.3f, 0.76f, -0.75f}, 0, 2, -0.15f - r + 0.01f, true},
    };
    for (const Block& b : blocks) {
        Player().TeleportTo(b.start, b.yaw);
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        Run(180);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        const float v = Body()[b.axis];
        EXPECT_NEAR(Body().y, b.start.y, 0.05f) << b.what << ": climbed onto it";
        if (b.greater)
            EXPECT_LE(v, b.limit) << b.what;
        else
            EXPECT_GE(v, b.limit) << b.what;
    }
}

}  // namespace
}  // namespace lh::test
