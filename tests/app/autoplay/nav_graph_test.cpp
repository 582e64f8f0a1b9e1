// The walkable points come from the house's plan and the physics of the real level scene: the
// nursery upstairs is reached from the hall by the stairs and through its door, and furniture
// put somewhere new is walked round once the graph is built again.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/nav_graph.h"
#include "engine/core/camera.h"
#include "engine/physics/physics.h"
#include "engine/physics/static_boxes.h"
#include "game/household/door_handler.h"
#include "game/layers.h"
#include "game/scenes/player_rig.h"
#include "game/house/house_layout.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::autoplay {
namespace {

class NavGraphTest : public test::SceneTest {};

int Within(const NavGraph& g, Vec3 at, float radius) {
    int n = 0;
    for (const NavNode& node : g.nodes())
        if (std::abs(node.pos.y - at.y) < 0.1f &&
            std::hypot(node.pos.x - at.x, node.pos.z - at.z) < radius)
            ++n;
    return n;
}

TEST_F(NavGraphTest, TheNurseryIsReachedFromTheHallByTheStairsAndItsDoor) {
    Load(1);
    NavGraph g;
    g.Build();
    const int start = g.Nearest({house::kPlayerStartX, 0, house::kPlayerStartZ});
    const int cot = g.Nearest({-4.9f, house::kUpperFloor, 0.8f});
    ASSERT_GE(start, 0);
    ASSERT_GE(cot, 0);
    EXPECT_NEAR(g.nodes()[cot].pos.y, house::kUpperFloor, 1e-3f);
    std::vector<int> previous;
    const auto cost = g.CostsFrom(start, {}, previous);
    ASSERT_TRUE(std::isfinite(cost[cot]));
    bool door = false, climbed = false;
    for (int n : NavGraph::PathTo(cot, previous)) {
        door = door || g.nodes()[n].door == "BedroomDoor";
        const float y = g.nodes()[n].pos.y;
        climbed = climbed || (y > 0.5f && y < house::kUpperFloor - 0.5f);
    }
    EXPECT_TRUE(door) << "the way into the nursery runs through its door";
    EXPECT_TRUE(climbed) << "the way upstairs runs over the stairs";
    // Nothing to stand on inside the furniture: the cot and the changing desk.
    EXPECT_EQ(Within(g, {-5.6f, house::kUpperFloor, 0.775f}, 0.3f), 0);
    EXPECT_EQ(Within(g, {-4.75f, 0, -1.35f}, 0.3f), 0);
}

TEST_F(NavGraphTest, FurniturePutInTheHallIsWalkedRound) {
    Load(1);
    const Vec3 spot{2.0f, 0, 7.5f};
    NavGraph before;
    before.Build();
    ASSERT_GT(Within(before, spot, 0.5f), 0);

    GameObject& chest = world.CreateObject("Chest");
    chest.SetPosition(spot);
    chest.AddComponent<StaticBoxes>().AddBox({{0, 0.4f, 0}, {0.6f, 0.8f, 0.6f}, Vec3(0)});
    Run(1);
    NavGraph after;
    after.Build();
    EXPECT_EQ(Within(after, spot, 0.5f), 0) << "no standing point in or right beside the chest";
    // The hall is still crossed, round the chest.
    const int start = after.Nearest({house::kPlayerStartX, 0, house::kPlayerStartZ});
    const int kitchen = after.Nearest({2.7f, 0, 1.0f});
    std::vector<int> previous;
    EXPECT_TRUE(std::isfinite(after.CostsFrom(start, {}, previous)[kitchen]));
}

// Wherever the player can walk (every point of the graph and along its edges, the doors open,
// on the stairs) and however the view turns, its near plane stays out of the walls, doors and
// furniture: the capsule keeps the eye far enough from everything, on a desktop window and on a
// wide phone.
TEST_F(NavGraphTest, TheViewsNearPlaneStaysOutOfWallsAlongEveryPath) {
    Load(1);
    for (const char* name : {"ChangingRoomDoor", "BedroomDoor", "KitchenDoor"}) {
        auto* door = Find(name).GetComponent<DoorHandler>();
        door->isLocked = false;
        door->OpenTheDoor();
    }
    Run(40);
    NavGraph g;
    g.Build();
    ASSERT_FALSE(g.empty());
    const Camera& cam = *Find("MainCamera").GetComponent<Camera>();
    const int mask = kAllLayers & ~(1 << kPlayerLayer) & ~(1 << kCarriedLayer);
    const float eyeAboveFloor = player_rig::kStandingPivot + player_rig::kEyeAbovePivot;
    const float halfH = cam.nearClip * std::tan(glm::radians(cam.fieldOfView) / 2);
    std::vector<Vec3> feet;
    for (const NavNode& n : g.nodes()) {
        feet.push_back(n.pos);
        for (const auto& [other, length] : n.edges) {
            const Vec3 to = g.nodes()[other].pos;
            const int steps = static_cast<int>(length / 0.2f);
            for (int i = 1; i < steps; ++i) feet.push_back(glm::mix(n.pos, to, i / float(steps)));
        }
    }
    // Only where a body fits: the graph's points are bare floor, but an open door's leaf may
    // stand over one of them.
    const float r = player_rig::kCapsuleRadius;
    auto bodyFits = [&](const Vec3& f) {
        for (float up = 0.1f; up < player_rig::kCapsuleHeight; up += 0.2f)
            for (int a = 0; a < 360; a += 30) {
                const float rad = glm::radians(static_cast<float>(a));
                if (Physics::Raycast(f + Vec3(0, up, 0), {std::sin(rad), 0, std::cos(rad)}, r,
                                     mask))
                    return false;
            }
        return true;
    };
    std::erase_if(feet, [&](const Vec3& f) { return !bodyFits(f); });
    ASSERT_GT(feet.size(), g.nodes().size());
    int checked = 0;
    for (const float aspect : {16.0f / 9.0f, 844.0f / 390.0f}) {
        const float halfW = halfH * aspect;
        for (const Vec3& f : feet) {
            const Vec3 eye = f + Vec3(0, eyeAboveFloor, 0);
            for (int yaw = 0; yaw < 360; yaw += 45) {
                for (float pitch : {-75.0f, 0.0f, 75.0f}) {
                    const Quat view = QuatFromEuler({pitch, static_cast<float>(yaw), 0});
                    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                        const Vec3 local{corner.x * halfW, corner.y * halfH, cam.nearClip};
                        const Vec3 d = view * local;
                        RaycastHit hit;
                        ++checked;
                        if (Physics::Raycast(eye, d, glm::length(d), mask, &hit)) {
                            FAIL() << "the near plane enters " << hit.collider->gameObject().name()
                                   << " with the eye at " << eye.x << ", " << eye.y << ", "
                                   << eye.z << " (yaw " << yaw << ", pitch " << pitch << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace lh::autoplay
