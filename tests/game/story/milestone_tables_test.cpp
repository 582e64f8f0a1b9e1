#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "game/story/level_one_manager.h"
#include "game/story/milestones.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::TestLevel;

// One entry of a playthrough: a report (group, action), or with group kScripted the level's
// scripted events (trigger volumes, timed scares) bringing the counter to `action`.
struct Play {
    int group, action;
};
constexpr int kScripted = -1;

// The reports each level's checklist asks for, in the order a player completes them.
const std::vector<Play> kPlay1 = {{0, 0}, {0, 1}, {1, 0},          {1, 1}, {1, 2}, {2, 0}, {2, 1},
                                  {2, 2}, {3, 0}, {kScripted, 12}, {5, 0}, {5, 1}, {5, 2}};
const std::vector<Play> kPlay2 = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2},
                                  {1, 3}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
const std::vector<Play> kPlay3 = {{0, 0}, {1, 0}, {1, 1},          {1, 2}, {kScripted, 7},
                                  {2, 0}, {3, 0}, {kScripted, 10}, {3, 1}};

// Every group title and line of the checklist as the player sees it: state and text.
std::vector<std::string> Shown(const TestLevel& level) {
    std::vector<std::string> out;
    const auto& groups = level.script().allGroups;
    const auto& layout = test::ChecklistLayout(level.script().levelNumber());
    for (size_t g = 0; g < groups.size(); ++g)
        for (int line = -1; line < layout[g]; ++line) {
            const Text* t = groups[g].get();
            if (line >= 0) t = t->gameObject().child(line)->GetComponent<Text>();
            out.push_back(test::LineState(groups, int(g), line) + " " + t->text());
        }
    return out;
}

bool LastReportAccepted(const TestLevel& level) {
    auto ms = level.trace.Of("milestone");
    return !ms.empty() && ms.back()["accepted"] == true;
}

// Plays the level in order. Before each report the next one is sent out of turn: it must be
// refused and leave the checklist as it was. The report itself must change what the checklist
// shows, and sent again it is refused (a row that repeats, like level two's last, excepted).
void PlayInOrder(int number, const std::vector<Play>& play, bool lastRepeats) {
    TestLevel level(number);
    for (size_t i = 0; i < play.size(); ++i) {
        const Play& p = play[i];
        if (p.group == kScripted) {
            level.script().levelStepCount = p.action;
            continue;
        }
        SCOPED_TRACE("report (" + std::to_string(p.group) + "," + std::to_string(p.action) + ")");
        const int step = level.script().levelStepCount;
        const auto before = Shown(level);
        for (size_t j = i + 1; j < play.size(); ++j) {
            if (play[j].group == kScripted) continue;
            Milestones::Send(play[j].group, play[j].action);
            EXPECT_FALSE(LastReportAccepted(level))
                << "out of turn: (" << play[j].group << "," << play[j].action << ")";
            EXPECT_EQ(Shown(level), before);
            EXPECT_EQ(level.script().levelStepCount, step);
            break;
        }
        Milestones::Send(p.group, p.action);
        EXPECT_TRUE(LastReportAccepted(level));
        EXPECT_NE(Shown(level), before) << "the checklist shows the task done";
        const bool repeats = lastRepeats && i + 1 == play.size();
        if (!repeats) {
            const auto after = Shown(level);
            const int stepAfter = level.script().levelStepCount;
            Milestones::Send(p.group, p.action);
            EXPECT_FALSE(LastReportAccepted(level)) << "a task is done once";
            EXPECT_EQ(Shown(level), after);
            EXPECT_EQ(level.script().levelStepCount, stepAfter);
        }
    }
}

TEST(MilestoneTables, EachLevelPlayedInOrderTicksItsChecklistAndRefusesReportsOutOfTurn) {
    {
        SCOPED_TRACE("level 1");
        PlayInOrder(1, kPlay1, false);
    }
    {
        SCOPED_TRACE("level 2");
        PlayInOrder(2, kPlay2, true);
    }
    {
        SCOPED_TRACE("level 3");
        PlayInOrder(3, kPlay3, false);
    }
}

TEST(MilestoneTables, LevelOneInOrderTicksEachLineOnceAndIgnoresStrays) {
    TestLevel level(1);
    TraceRecorder trace;
    Milestones::Send(0, 1);  // feeding before the bottle: ignored
    EXPECT_EQ(level.script().levelStepCount, 1);
    for (const Play& p : kPlay1) {
        if (p.group == kScripted) {
            level.script().levelStepCount = p.action;
            continue;
        }
        Milestones::Send(p.group, p.action);
        Milestones::Send(p.group, p.action);
        Milestones::Send(4, 0);
        Milestones::Send(9, 9);
    }
    EXPECT_EQ(level.script().levelStepCount, 15);
    auto& groups = level.script().allGroups;
    for (int g : {0, 1, 2, 3, 5}) {
        const std::string& text = groups[g]->text();
        EXPECT_EQ(text.find(" (Complete)"), text.rfind(" (Complete)")) << text;
        EXPECT_NE(text.find(" (Complete)"), std::string::npos) << g;
    }
    EXPECT_EQ(test::LineState(groups, 6, 0), "highlighted");
    auto ms = trace.Of("milestone");
    EXPECT_EQ(std::count_if(ms.begin(), ms.end(), [](auto& e) { return e["accepted"] == true; }),
              12);
    EXPECT_EQ(ms[0]["step"], 1);
    EXPECT_EQ(ms[0]["accepted"], false);
}

TEST(MilestoneTables, LevelTwoLastRowWinsEachTimeAndLoadsSceneThree) {
    auto level = TestLevel(2).AtStep(11);
    level.world.RegisterScene(3, "Scene3", [](World& w) { w.CreateObject("SceneThreeMarker"); });
    GameObject& win = *level.winPanel;
    Milestones::Send(3, 0);
    Milestones::Send(3, 0);
    EXPECT_EQ(level.script().levelStepCount, 11);
    EXPECT_TRUE(win.activeSelf());
    const std::string& text = level.script().allGroups[3]->text();
    EXPECT_NE(text.find(" (Complete) (Complete)"), std::string::npos);
    level.world.Advance(1.9);
    EXPECT_FALSE(Settings::HasKey("Last_LevelPROG") && Settings::GetInt("Last_LevelPROG") == 3 &&
                 level.world.Find("SceneThreeMarker"));
    level.world.Advance(0.3);
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 3);
    EXPECT_NE(level.world.Find("SceneThreeMarker"), nullptr);
}

TEST(MilestoneTables, RoutingFollowsTheLevelNumber) {
    // Level 1 and 2 reports go to the script on levelManager, not through instance.
    TestLevel level(1);
    GameObject& other = level.world.CreateObject("OtherManager");
    auto groups = test::BuildChecklist(level.world, test::ChecklistLayout(1));
    auto& second =
        other.AddComponentWith<LevelOneManager>([&](LevelOneManager& s) { s.allGroups = groups; });
    level.world.Frame(1.0 / 60);
    EXPECT_EQ(LevelOneManager::instance.get(), &level.script());
    PlayerController::instance->levelManager = other.handle();
    Milestones::Send(0, 0);
    EXPECT_EQ(second.levelStepCount, 2);
    EXPECT_EQ(level.script().levelStepCount, 1);
    // Any other level number sends nothing.
    for (int n : {0, 4}) {
        PlayerController::instance->levelNumber = n;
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
    TestLevel level(3);
    PlayerController::instance->levelManager.reset();
    Milestones::Send(0, 0);
    EXPECT_EQ(level.script().levelStepCount, 2);
    // The sofa's route needs levelManager.
    Milestones::SendViaLevelManager(1, 0);
    EXPECT_EQ(level.script().levelStepCount, 2);
}

}  // namespace
}  // namespace lh
