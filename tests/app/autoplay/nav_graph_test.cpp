// The walkable points come from the house's plan and the physics of the real level scene: the
// nursery upstairs is reached from the hall by the stairs and through its door, and furniture
// put somewhere new is walked round once the graph is built again.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/nav_graph.h"
#include "engine/physics/static_boxes.h"
#include "game/scenes/house_layout.h"
#include "tests/game/scenes/scene_fixture.h"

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

}  // namespace
}  // namespace lh::autoplay
