// The highlighted task's object glows in the real level scenes: it moves on with the checklist,
// follows the checklist only (it changes no state), and "Settings.TaskHints" 0 switches it off.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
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
    int GlowParticles() {
        return Find("TaskHintGlow").GetComponent<ParticleSystem>()->aliveCount();
    }
};

TEST_F(TaskHintsTest, TheNextTasksObjectGlowsAndMovesOnWithTheChecklist) {
    Load(1);
    Run(30);
    EXPECT_EQ(Glowing(), "MilkBottle");
    EXPECT_GT(GlowParticles(), 0);
    // The glow sits on the bottle.
    EXPECT_LT(glm::distance(Find("TaskHintGlow").position(), Find("MilkBottle").position()), 0.15f);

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
    EXPECT_EQ(GlowParticles(), 0);
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 1);
    Run(30);
    EXPECT_EQ(Glowing(), "Sofa");
}

}  // namespace
}  // namespace lh
