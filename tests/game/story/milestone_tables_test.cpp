#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "game/deeds/deeds.h"
#include "game/household/door_handler.h"
#include "game/story/level_one_manager.h"
#include "game/story/story_texts.h"
#include "game/story/level_texts.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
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
            level.script().level().MoveStep(p.action, "test");
            continue;
        }
        SCOPED_TRACE("report (" + std::to_string(p.group) + "," + std::to_string(p.action) + ")");
        const int step = level.script().step();
        const auto before = Shown(level);
        for (size_t j = i + 1; j < play.size(); ++j) {
            if (play[j].group == kScripted) continue;
            level.script().ValidateMilestone(play[j].group, play[j].action);
            EXPECT_FALSE(LastReportAccepted(level))
                << "out of turn: (" << play[j].group << "," << play[j].action << ")";
            EXPECT_EQ(Shown(level), before);
            EXPECT_EQ(level.script().step(), step);
            break;
        }
        level.script().ValidateMilestone(p.group, p.action);
        EXPECT_TRUE(LastReportAccepted(level));
        EXPECT_NE(Shown(level), before) << "the checklist shows the task done";
        const bool repeats = lastRepeats && i + 1 == play.size();
        if (!repeats) {
            const auto after = Shown(level);
            const int stepAfter = level.script().step();
            level.script().ValidateMilestone(p.group, p.action);
            EXPECT_FALSE(LastReportAccepted(level)) << "a task is done once";
            EXPECT_EQ(Shown(level), after);
            EXPECT_EQ(level.script().step(), stepAfter);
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
    level.script().ValidateMilestone(0, 1);  // feeding before the bottle: ignored
    EXPECT_EQ(level.script().step(), 1);
    for (const Play& p : kPlay1) {
        if (p.group == kScripted) {
            level.script().level().MoveStep(p.action, "test");
            continue;
        }
        level.script().ValidateMilestone(p.group, p.action);
        level.script().ValidateMilestone(p.group, p.action);
        level.script().ValidateMilestone(4, 0);
        level.script().ValidateMilestone(9, 9);
    }
    EXPECT_EQ(level.script().step(), 15);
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
    level.script().ValidateMilestone(3, 0);
    level.script().ValidateMilestone(3, 0);
    EXPECT_EQ(level.script().step(), 11);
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

TEST(RunningLevel, DeedsGoToTheFirstLevelStartedInTheWorldAndNowhereWithoutOne) {
    TestLevel level(1);
    // A second script in the same world shows its checklist but takes no deeds.
    GameObject& other = level.world.CreateObject("OtherManager");
    auto groups = test::BuildChecklist(level.world, test::ChecklistLayout(1));
    auto& second =
        other.AddComponentWith<LevelOneManager>([&](LevelOneManager& s) { s.allGroups = groups; });
    level.world.Frame(1.0 / 60);
    EXPECT_EQ(LevelScript::Running(level.world), &level.script());
    GameObject& bottle = level.world.CreateObject("MilkBottle");
    DeedInbox::Report(bottle, Deed::PickedUpBottle);
    EXPECT_EQ(level.script().step(), 2);
    EXPECT_EQ(second.step(), 1);
    auto deeds = level.trace.Of("deed");
    ASSERT_EQ(deeds.size(), 1u);
    EXPECT_EQ(deeds[0]["deed"], "PickedUpBottle");
    EXPECT_EQ(deeds[0]["object"], "MilkBottle");
    // The step moved once, traced with who moved it.
    auto steps = level.trace.Of("step");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]["from"], 1);
    EXPECT_EQ(steps[0]["to"], 2);
    EXPECT_EQ(steps[0]["by"], "milestone");

    // Once the running level is gone, deeds are traced and go nowhere.
    level.world.Destroy(*level.levelManager);
    level.world.Frame(1.0 / 60);
    EXPECT_EQ(LevelScript::Running(level.world), nullptr);
    level.trace.Clear();
    DeedInbox::Report(bottle, Deed::FedBaby);
    EXPECT_TRUE(level.trace.Of("milestone").empty());
    ASSERT_EQ(level.trace.Of("deed").size(), 1u);
    EXPECT_EQ(level.trace.Of("deed")[0]["taken"], false);
}

// The checklist's words, the task hints and the steps come from one table per level: every
// group title and line a level shows is a row of its story, and every step from 1 to the last
// has the row that waits for it.
TEST(StoryTables, EveryStepHasItsRowAndEveryLineItsHint) {
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const LevelStory& story = test::StoryOf(number);
        const LevelScreenTexts texts = LevelTextsOf(story);
        EXPECT_EQ(texts.levelNumber, number);
        ASSERT_EQ(texts.groups.size(), test::ChecklistLayout(number).size());
        for (size_t g = 0; g < texts.groups.size(); ++g) {
            EXPECT_EQ(int(texts.groups[g].lines.size()), test::ChecklistLayout(number)[g]);
            for (const std::string& hint : texts.groups[g].lineHints) EXPECT_FALSE(hint.empty());
            if (texts.groups[g].lines.empty()) {
                EXPECT_FALSE(texts.groups[g].titleHint.empty());
            }
        }
        TestLevel level(number);
        const int last = number == 1 ? 15 : number == 2 ? 11 : 13;
        for (int step = 1; step <= last; ++step) {
            level.script().level().MoveStep(step, "test");
            EXPECT_NE(level.script().level().RowAtStep(), nullptr) << "step " << step;
        }
    }
}

// Each level built with none of the menu's services (no ads facade, no review prompt) pauses
// with no ad and wins with no review card: from its last step, the deed its story names.
TEST(RunningLevel, EachLevelPlaysWithNoServicesAtAll) {
    struct Case {
        int level, step;
        std::vector<std::pair<Deed, int>> deeds;  // the deed and its volume index
    };
    const Case cases[] = {
        {1, 9, {{Deed::WatchedTV, 0}, {Deed::WatchedTV, 0}}},  // the first watch, then the win
        {2, 11, {{Deed::WatchedTV, 0}}},
        {3, 13, {{Deed::EnteredVolume, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        AppContext context;  // the saved level it writes stays with the case
        World world;
        world.MakeCurrent();
        TraceRecorder trace;
        GameObject& win = world.CreateObject("LevelWinPanel");
        win.SetActive(false);
        GameObject& pause = world.CreateObject("PausePanel");
        pause.SetActive(false);
        auto groups = test::BuildChecklist(world, test::ChecklistLayout(c.level));
        GameObject& manager = world.CreateObject("LevelManager");
        auto wire = [&](LevelScript& s) {
            s.allGroups = groups;
            s.levelWinPanel = win.handle();
            s.pausePanel = pause.handle();
        };
        LevelScript* script = nullptr;
        if (c.level == 1) script = &manager.AddComponentWith<LevelOneManager>(wire);
        if (c.level == 2) script = &manager.AddComponentWith<LevelTwoManager>(wire);
        if (c.level == 3) script = &manager.AddComponentWith<LevelThreeManager>(wire);
        world.Frame(1.0 / 60);
        ASSERT_EQ(LevelScript::Running(world), script);
        EXPECT_FALSE(script->services.ads.alive() || script->services.review.alive());
        GameObject& thing = world.CreateObject("Thing");
        DeedInbox::Report(thing, Deed::AskedPause);
        EXPECT_TRUE(pause.activeSelf());
        DeedInbox::Report(thing, Deed::AskedPause);
        EXPECT_FALSE(pause.activeSelf());
        script->level().MoveStep(c.step, "test");
        for (const auto& [deed, index] : c.deeds) DeedInbox::Report(thing, deed, index);
        EXPECT_TRUE(win.activeSelf());
        EXPECT_TRUE(trace.Of("ads").empty());
        EXPECT_TRUE(trace.Of("review").empty());
    }
}

// The step that locks the nursery is not taken while the player is in the nursery (closing its
// door from inside would lock them in with no way on), and that close is not its first use;
// the level tells the player to step out; closed again from outside, the step is taken and the
// door locks, with nothing more said.
TEST(RunningLevel, ALockingStepWaitsUntilThePlayerIsOutsideTheRoomItShuts) {
    const struct {
        int level, step;
    } cases[] = {{1, 8}, {3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto level = test::TestLevel(c.level).AtStep(c.step);
        auto& door = level.Spawn<DoorHandler>("BedroomDoor", [](DoorHandler& d) {
            d.roomMin = {-5, -1, -5};
            d.roomMax = {5, 5, 0};
        });
        level.script().bedroomSCRP = HandleOf(&door);
        std::vector<std::string> said;
        level.script().notices = [&](const std::string& line) { said.push_back(line); };
        level.body->SetPosition({0, 0.8f, -2});  // in the nursery
        door.OpenTheDoor();
        door.CloseThedoor();
        EXPECT_EQ(level.script().step(), c.step);
        EXPECT_FALSE(door.isLocked);
        EXPECT_EQ(said, std::vector<std::string>{story_texts::kStepOutsideLine});
        level.body->SetPosition({0, 0.8f, 2});  // out on the landing
        door.OpenTheDoor();
        door.CloseThedoor();
        EXPECT_EQ(level.script().step(), c.step + 1);
        EXPECT_TRUE(door.isLocked);
        EXPECT_EQ(said.size(), 1u);
    }
}

}  // namespace
}  // namespace lh
