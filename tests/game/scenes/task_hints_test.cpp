// The highlighted task's object is drawn with a rim in the real level scenes: it moves on with
// the checklist, follows the checklist only (it changes no state), and "Settings.TaskHints" 0
// switches it off.
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/scenes/task_hints.h"
#include "game/settings/game_settings.h"
#include "tests/game/scenes/scene_fixture.h"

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
    EXPECT_EQ(Glowing(), "ChangingDesk");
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
