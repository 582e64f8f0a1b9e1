// The highlighted task's object is drawn with a rim in the real level scenes: it moves on with
// the checklist, follows the checklist only (it changes no state), and "Settings.TaskHints" 0
// switches it off.
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "game/baby/baby_controller.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_three_manager.h"
#include "game/player/player_controller.h"
#include "game/screens/task_arrow.h"
#include "engine/ui/text.h"
#include "game/screens/task_hints.h"
#include "game/settings/game_settings.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

class TaskHintsTest : public test::SceneTest {
protected:
    const TaskHints& Hints() { return *Find("TaskHints").GetComponent<TaskHints>(); }
    std::string Glowing() {
        const GameObject* o = Hints().glowing();
        return o ? o->name() : "";
    }
    // Draw items of the frame with a rim, and all of them.
    std::pair<int, int> RimmedItems() {
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        FrameData frame;
        rs.BuildFrame(world, frame, 640, 360);
        int rimmed = 0;
        for (const DrawItem& item : frame.items) rimmed += item.material.rim != glm::vec3(0.0f);
        return {rimmed, static_cast<int>(frame.items.size())};
    }
};

TEST_F(TaskHintsTest, TheNextTasksObjectGlowsAndMovesOnWithTheChecklist) {
    Load(1);
    Run(30);
    EXPECT_EQ(Glowing(), "MilkBottle");
    // The bottle's own meshes take the rim, nothing else.
    const int bottleMeshes =
        static_cast<int>(Find("MilkBottle").GetComponentsInChildren<MeshRenderer>().size());
    auto [rimmed, all] = RimmedItems();
    EXPECT_GT(rimmed, 0);
    EXPECT_LE(rimmed, bottleMeshes);
    EXPECT_GT(all, rimmed);
    // It pulses.
    const glm::vec3 a = world.GetOrAddSystem<RenderSystem>().highlightRim();
    Run(40);
    EXPECT_NE(world.GetOrAddSystem<RenderSystem>().highlightRim(), a);

    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    script.ValidateMilestone(0, 0);
    Run(2);
    EXPECT_EQ(Glowing(), "Baby");
    script.ValidateMilestone(0, 1);
    Run(2);
    // The desk needs the baby in the player's arms: until then the baby shows the way.
    EXPECT_EQ(Glowing(), "Baby");
    Find("Baby").GetComponent<BabyController>()->IS_PICKED(true);
    Run(2);
    EXPECT_EQ(Glowing(), "ChangingDesk");
}

// The arrow at the screen's edge: where the player stands and looks decides whether it shows,
// which side it takes and which room it names.
TEST_F(TaskHintsTest, TheEdgeArrowPointsAtTheNextTasksObjectWhenItIsOutOfView) {
    Load(1);
    Run(2);
    // The level's intro card is up at first: the arrow would stand over its text.
    ASSERT_TRUE(Find("IntroPanel").activeInHierarchy());
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    Find("IntroPanel").SetActive(false);
    Run(2);
    const GameObject& bottle = Find("MilkBottle");
    const TaskArrow& arrow = *Find("TaskHints").GetComponent<TaskArrow>();
    auto room = [&] { return Find("TaskArrowRoom").GetComponent<Text>()->text(); };
    struct Case {
        const char* where;
        Vec3 at;
        float yaw;
        bool aim;       // look straight at the bottle
        bool shows;
        int side;       // -1 left edge, 1 right edge, 0 not at a side
        const char* room;
    } cases[] = {
        // In the kitchen looking at the bottle: the glow is enough.
        {"in view", {1.6f, 0.76f, 3.45f}, 180, true, false, 0, ""},
        // Same room, the island west of the player: on the left facing north, on the right
        // facing south.
        {"kitchen, bottle to the left", {2.9f, 0.76f, 2.5f}, 0, false, true, -1, ""},
        {"kitchen, bottle to the right", {2.9f, 0.76f, 2.5f}, 180, false, true, 1, ""},
        // The hall, facing the front door: the kitchen is behind.
        {"hall, back to the kitchen", {2.0f, 0.76f, 9.6f}, 0, false, true, 0, "Kitchen"},
        // Upstairs in the nursery, looking its way through floor and walls.
        {"nursery, through walls", {-4.8f, 3.26f, 1.3f}, 0, true, true, 0, "Kitchen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto* player = PlayerController::instance.get();
        player->TeleportTo(c.at, c.yaw);
        if (c.aim) player->AimAt(bottle.position());
        Run(2);
        ASSERT_EQ(Find("TaskArrow").activeSelf(), c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(room(), c.room);
        if (c.side != 0) {
            EXPECT_GT(arrow.direction().x * c.side, 0.5f);
            EXPECT_GT(arrow.at().x * c.side, 400) << "at the side's edge";
        }
    }
    // Upstairs, the bottle below: the arrow leads to the top of the stairs (west of the landing
    // strip), not through the floor; facing north, the stairs' top is on the left.
    PlayerController::instance->TeleportTo({-4.75f, 3.26f, 2.9f}, 0);
    Run(2);
    ASSERT_TRUE(Find("TaskArrow").activeSelf());
    EXPECT_LT(arrow.direction().x, -0.5f) << "toward the stairs, west";
    EXPECT_EQ(room(), "Kitchen");

    // The arrow follows the checklist and the setting, like the glow.
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 0);
    Run(2);
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 1);
    Run(2);
    EXPECT_TRUE(Find("TaskArrow").activeSelf());
}

TEST_F(TaskHintsTest, SwitchedOffByTheSettingAndBackOn) {
    Load(3);
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 0);
    Run(30);
    EXPECT_EQ(Glowing(), "");
    EXPECT_EQ(RimmedItems().first, 0);
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 1);
    Run(30);
    EXPECT_EQ(Glowing(), "Sofa");
    EXPECT_GT(RimmedItems().first, 0);  // the sofa, out of its static batch while it glows
}

}  // namespace
}  // namespace lh
