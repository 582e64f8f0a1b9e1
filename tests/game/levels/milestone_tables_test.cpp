/*
 * Checks the milestone tables of the three level scripts: a (group, action) report moves the step
 * counter only when it arrives at the step it is bound to. The expected rows are written out here,
 * and each is sent at its own step and at the neighbouring ones in a fresh level. Further tests
 * play level one through in order, follow level two's win into the next scene, and check which
 * script a report reaches.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/levels/level_two_manager.h"
#include "game/levels/milestones.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/gp_in_app_reviews_manager.h"
#include "level_fixture.h"

namespace lh {
namespace {

// One expected binding: at `step`, the report (group, action) is accepted.
struct Row {
    int step, group, action;
};

// Lines per checklist group, in group order. Group 4 of level one has none.
const std::vector<int> kLayout1 = {2, 3, 3, 1, 0, 3, 1};
const std::vector<int> kLayout2 = {3, 4, 3, 1};
const std::vector<int> kLayout3 = {1, 3, 1, 4, 2};
// Steps 10 and 11 have no row, as no report moves the counter past them. The in-order test sets
// the counter to 12 by hand.
const std::vector<Row> kRows1 = {{1, 0, 0}, {2, 0, 1}, {3, 1, 0}, {4, 1, 1},  {5, 1, 2},  {6, 2, 0},
                                 {7, 2, 1}, {8, 2, 2}, {9, 3, 0}, {12, 5, 0}, {13, 5, 1}, {14, 5, 2}};
const std::vector<Row> kRows2 = {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 0}, {5, 1, 1},  {6, 1, 2},
                                 {7, 1, 3}, {8, 2, 0}, {9, 2, 1}, {10, 2, 2}, {11, 3, 0}};
const std::vector<Row> kRows3 = {{1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 1, 2}, {7, 2, 0}, {8, 3, 0}, {10, 3, 1}};

// A level scene with its script on the level-manager object, the player routing to it and the
// first scene's services the scripts call.
template <class Script>
struct Level {
    World world;
    Script* script = nullptr;
    Level(int number, const std::vector<int>& layout) {
        world.CreateObject("Services").AddComponent<AdsController>();
        world.CreateObject("Reviews").AddComponent<GPInAppReviewsManager>();
        GameObject& manager = world.CreateObject("LevelManager");
        auto groups = test::BuildChecklist(world, layout);
        // The groups must be in place before the frame below, in which the script first runs.
        script = &manager.AddComponentWith<Script>([&](Script& s) { s.allGroups = groups; });
        test::AddPlayer(world, number, &manager);
        world.Frame(1.0 / 60);
    }
};

template <class Script>
void CheckRows(int number, const std::vector<int>& layout, const std::vector<Row>& rows, int lastStep) {
    for (const Row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(r.step));
        // Level two's last row wins the level instead of advancing, so the counter stays at 11 and
        // the same pair would be accepted again. That is why the repeat below is skipped for it.
        const bool keeps = number == 2 && r.step == 11;
        {
            Level<Script> level(number, layout);
            level.script->levelStepCount = r.step;
            Milestones::Send(r.group, r.action);
            EXPECT_EQ(level.script->levelStepCount, keeps ? r.step : r.step + 1);
            // Sent again, the pair meets the next step and changes nothing.
            const int after = level.script->levelStepCount;
            if (!keeps) {
                Milestones::Send(r.group, r.action);
                EXPECT_EQ(level.script->levelStepCount, after);
            }
        }
        // Tries the steps on either side, within 1 to lastStep: the row for step 1 is tried only
        // at 2, and level two's row 11 only at 10. A neighbour that lists the same pair is left
        // out, since moving there would be correct.
        for (int wrong : {r.step - 1, r.step + 1}) {
            if (wrong < 1 || wrong > lastStep) continue;
            bool boundElsewhere = false;
            for (const Row& o : rows) boundElsewhere |= o.step == wrong && o.group == r.group && o.action == r.action;
            if (boundElsewhere) continue;
            // A new level for each try keeps an earlier report from affecting the next one.
            Level<Script> level(number, layout);
            level.script->levelStepCount = wrong;
            Milestones::Send(r.group, r.action);
            EXPECT_EQ(level.script->levelStepCount, wrong) << "wrong step " << wrong;
        }
    }
}

TEST(MilestoneTables, EveryRowActsOnlyAtItsStep) {
    CheckRows<LevelOneManager>(1, kLayout1, kRows1, 15);
    CheckRows<LevelTwoManager>(2, kLayout2, kRows2, 11);
    CheckRows<LevelThreeManager>(3, kLayout3, kRows3, 13);
}

TEST(MilestoneTables, LevelOneInOrderTicksEachLineOnceAndIgnoresStrays) {
    Level<LevelOneManager> level(1, kLayout1);
    TraceRecorder trace;
    Milestones::Send(0, 1);  // feeding before the bottle: ignored
    EXPECT_EQ(level.script->levelStepCount, 1);
    for (const Row& r : kRows1) {
        // The row for step 9 leaves the counter at 10, so without this jump (5,0) would be
        // refused.
        if (r.step == 12) level.script->levelStepCount = 12;  // the two scripted events
        // The second send is the duplicate, and the two after it match no row, so each pass must
        // advance the counter exactly once.
        Milestones::Send(r.group, r.action);
        Milestones::Send(r.group, r.action);
        Milestones::Send(4, 0);
        Milestones::Send(9, 9);
    }
    EXPECT_EQ(level.script->levelStepCount, 15);
    auto& groups = level.script->allGroups;
    for (int g : {0, 1, 2, 3, 5}) {
        const std::string& text = groups[g]->text();
        // First and last occurrence coincide only if the mark appears once. The next check rules
        // out that both are npos.
        EXPECT_EQ(text.find(" (Complete)"), text.rfind(" (Complete)")) << text;
        EXPECT_NE(text.find(" (Complete)"), std::string::npos) << g;
    }
    EXPECT_EQ(test::LineState(groups, 6, 0), "highlighted");
    auto ms = trace.Of("milestone");
    // Refused reports are traced too, so the accepted ones are counted apart: one for each of the
    // 12 rows. The first entry is the stray sent at step 1.
    EXPECT_EQ(std::count_if(ms.begin(), ms.end(), [](auto& e) { return e["accepted"] == true; }), 12);
    EXPECT_EQ(ms[0]["step"], 1);
    EXPECT_EQ(ms[0]["accepted"], false);
}

TEST(MilestoneTables, LevelTwoLastRowWinsEachTimeAndLoadsSceneThree) {
    Level<LevelTwoManager> level(2, kLayout2);
    level.world.RegisterScene(3, "Scene3", [](World& w) { w.CreateObject("SceneThreeMarker"); });
    GameObject& win = level.world.CreateObject("WinPanel");
    win.SetActive(false);
    level.script->levelWinPanel = win.handle();
    level.script->levelStepCount = 11;
    // Both sends are accepted, so the group's text gets the completion mark twice.
    Milestones::Send(3, 0);
    Milestones::Send(3, 0);
    EXPECT_EQ(level.script->levelStepCount, 11);
    EXPECT_TRUE(win.activeSelf());
    const std::string& text = level.script->allGroups[3]->text();
    EXPECT_NE(text.find(" (Complete) (Complete)"), std::string::npos);
    // The scene change comes about two seconds after the win: not yet at 1.9 s, done by 1.9 + 0.3
    // = 2.2 s.
    level.world.Advance(1.9);
    EXPECT_FALSE(Settings::HasKey("Last_LevelPROG") && Settings::GetInt("Last_LevelPROG") == 3 &&
                 level.world.Find("SceneThreeMarker"));
    level.world.Advance(0.3);
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 3);
    EXPECT_NE(level.world.Find("SceneThreeMarker"), nullptr);
}

TEST(MilestoneTables, RoutingFollowsTheLevelNumber) {
    // Level 1 and 2 reports go to the script on levelManager, not through instance.
    Level<LevelOneManager> level(1, kLayout1);
    GameObject& other = level.world.CreateObject("OtherManager");
    auto groups = test::BuildChecklist(level.world, kLayout1);
    auto& second = other.AddComponentWith<LevelOneManager>([&](LevelOneManager& s) { s.allGroups = groups; });
    level.world.Frame(1.0 / 60);
    // Starting a second script leaves `instance` on the first, so the two routes lead to different
    // scripts and the counters show which was taken.
    EXPECT_EQ(LevelOneManager::instance.get(), level.script);
    PlayerController::instance->levelManager = other.handle();
    Milestones::Send(0, 0);
    EXPECT_EQ(second.levelStepCount, 2);
    EXPECT_EQ(level.script->levelStepCount, 1);
    // Any other level number sends nothing.
    for (int n : {0, 4}) {
        PlayerController::instance->levelNumber = n;
        // (0,1) is what the second script accepts at step 2, so an unchanged counter means the
        // report never arrived, not that it was refused.
        Milestones::Send(0, 1);
        EXPECT_EQ(second.levelStepCount, 2);
    }
    // Without a level manager nothing is sent and nothing breaks.
    PlayerController::instance->levelNumber = 1;
    PlayerController::instance->levelManager.reset();
    Milestones::Send(0, 1);
    EXPECT_EQ(second.levelStepCount, 2);
}

TEST(MilestoneTables, LevelThreeReportsGoThroughInstanceWhateverLevelManagerHolds) {
    Level<LevelThreeManager> level(3, kLayout3);
    PlayerController::instance->levelManager.reset();
    Milestones::Send(0, 0);
    EXPECT_EQ(level.script->levelStepCount, 2);
    // The sofa's route needs levelManager.
    Milestones::SendViaLevelManager(1, 0);
    EXPECT_EQ(level.script->levelStepCount, 2);
}

}  // namespace
}  // namespace lh
