// The level screen stays readable however far the evening goes: the checklist never takes more
// than a quarter of the screen's height (ticked rows shrink, then the oldest fold away, counted
// on the heading) without touching any widget's state, and level three's feeding message sits
// clear of the context label, the checklist and every control and panel.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/fixtures/test_level.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/vertical_stack.h"
#include "game/story/checklist.h"
#include "game/screens/checklist_fit.h"
#include "game/story/level_texts.h"
#include "game/screens/level_ui.h"

namespace lh {
namespace {

// The shapes matter more than the sizes: height over width is 0.5625, 0.45 and 0.75, so the list
// holds a standard wide screen, a very wide one and a squarer one. Both tests that loop over it
// build a new world for each entry.
constexpr Vec2 kScreens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

// The object must carry a RectTransform, as the pointer is used unchecked. The result is in the
// canvas's layout units, so compare it with layoutSize() or safeRect(), not with screen pixels.
UiRect RectOf(const GameObject& o) { return o.GetComponent<RectTransform>()->LayoutRect(); }

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning x 0 to 10 and b starting at x 10, the test 10 < 0 + 10 fails.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// Every checklist widget's state, in order (what the level scripts and the trace see).
std::vector<std::string> States(const LevelUi& ui) {
    std::vector<std::string> out;
    for (const Handle<Text>& g : ui.allGroups) {
        out.push_back(Checklist::StateOf(*g));
        // Children without a Text are skipped. The walk order is fixed, group first and then its
        // lines, so two snapshots can be compared entry by entry.
        for (GameObject* line : g->gameObject().children())
            if (const Text* t = line->GetComponent<Text>()) out.push_back(Checklist::StateOf(*t));
    }
    return out;
}

TEST(ChecklistFit, WholeEveningsStayWithinAQuarterOfTheScreen) {
    // One evening as data: the story to load and the checklist moves to replay on it. The moves
    // get the LevelUi too, because level three also switches a widget that is not in the
    // checklist's groups.
    struct Level {
        int number;
        // The level's checklist moves from start to end (as its table drives them).
        std::function<void(Checklist&, const LevelUi&)> play;
    };
    const Level levels[] = {
        {1,
         [](Checklist& c, const LevelUi&) {
             // The group and line indices must match the story of level 1, and the order matters,
             // since each call builds on the state left by the one before.
             c.AdvanceTaskLine(0, 0);
             c.CloseTaskGroup(0, {0, 1}, 1);
             c.AdvanceTaskLine(1, 0);
             c.AdvanceTaskLine(1, 1);
             c.CloseTaskGroup(1, {0, 1, 2}, 2);
             c.AdvanceTaskLine(2, 0);
             c.AdvanceTaskLine(2, 1);
             c.CloseTaskGroup(2, {0, 1, 2}, 3);
             c.CloseTaskGroup(3, {0}, 4);
             c.CompleteTaskGroup(4);
             c.ShowTaskGroup(5);
             c.HighlightTaskLine(5, 0);
             c.AdvanceTaskLine(5, 0);
             c.AdvanceTaskLine(5, 1);
             c.CloseTaskGroup(5, {0, 1, 2}, 6);
         }},
        {3,
         [](Checklist& c, const LevelUi& ui) {
             c.CloseTaskGroup(0, {0}, 1);
             c.AdvanceTaskLine(1, 0);
             c.AdvanceTaskLine(1, 1);
             for (int i : {0, 1, 2}) c.HideTaskLine(1, i);
             c.CompleteTaskGroup(1);
             // Shown and hidden again with no frame between, so the layout pass that follows sees
             // only the final hidden state.
             ui.specialFakeText->gameObject().SetActive(true);
             ui.specialFakeText->gameObject().SetActive(false);
             c.ShowTaskGroup(2);
             c.HighlightTaskLine(2, 0);
             c.CloseTaskGroup(2, {0}, 3);
             c.AdvanceTaskLine(3, 0);
             c.AdvanceTaskLine(3, 1);
             c.AdvanceTaskLine(3, 2);
             for (int i : {0, 1, 2, 3}) c.HideTaskLine(3, i);
             c.CompleteTaskGroup(3);
             c.ShowTaskGroup(4);
             c.HighlightTaskLine(4, 0);
             c.AdvanceTaskLine(4, 0);
         }},
    };
    for (const Level& level : levels) {
        for (const Vec2 screen : kScreens) {
            SCOPED_TRACE("level " + std::to_string(level.number) + " on " +
                         std::to_string(screen.x));
            World world;
            // The empty last argument is the resume callback, which this test does not need
            // because it never presses Resume.
            LevelUi ui = BuildLevelUi(world, LevelTextsOf(test::StoryOf(level.number)), {});
            Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
            canvas.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            GameObject& panel = *ui.allGroups[0]->gameObject().parent();
            Checklist checklist(ui.allGroups);
            level.play(checklist, ui);
            // Taken after the moves and before the frame, so any difference found afterwards comes
            // from the frame and not from the replayed evening.
            const std::vector<std::string> before = States(ui);
            // A single frame has to be enough for the panel to reach its fitted height.
            world.Frame(1.0 / 60);
            // The limit is in layout units: a layout 720 units high allows 180, plus half a unit
            // for rounding.
            EXPECT_LE(RectOf(panel).size.y, canvas.layoutSize().y * 0.25f + 0.5f);
            EXPECT_EQ(States(ui), before) << "fitting changes only the layout";
            // The task at hand is always drawn at full size; the heading counts what folded.
            const auto* fit = panel.GetComponent<ChecklistFit>();
            ASSERT_NE(fit, nullptr);
            // On a wide screen the whole evening does not fit unfolded; a taller one may.
            if (screen.y / screen.x <= 720.0f / 1280.0f) {
                // Reached for 1280x720, where the ratio equals the limit, and for 2400x1080 at
                // 0.45. 1024x768 gives 0.75 and skips it.
                EXPECT_GT(fit->folded(), 0);
            }
            const std::string heading =
                panel.FindChild("ChecklistHeading")->GetComponent<Text>()->text();
            // Checks both directions: with 3 rows folded the heading must contain "3 done", and
            // with none folded "0 done" must not appear.
            EXPECT_EQ(heading.find(std::to_string(fit->folded()) + " done") != std::string::npos,
                      fit->folded() > 0)
                << heading;
            for (const Handle<Text>& g : ui.allGroups)
                for (GameObject* line : g->gameObject().children()) {
                    const Text* t = line->GetComponent<Text>();
                    if (!t || Checklist::StateOf(*t) != "highlighted") continue;
                    EXPECT_TRUE(t->enabled());
                    EXPECT_GE(RectOf(*line).size.y, 20.0f);
                }
        }
    }
}

TEST(ChecklistFit, ShortEveningsFoldNothing) {
    World world;
    LevelUi ui = BuildLevelUi(world, LevelTextsOf(test::StoryOf(2)), {});
    Checklist checklist(ui.allGroups);
    checklist.AdvanceTaskLine(0, 0);
    world.Frame(1.0 / 60);
    GameObject& panel = *ui.allGroups[0]->gameObject().parent();
    EXPECT_EQ(panel.GetComponent<ChecklistFit>()->folded(), 0);
    EXPECT_EQ(panel.FindChild("ChecklistHeading")->GetComponent<Text>()->text(),
              "Tonight \u00b7 Level 2");
    // The ticked line is a short row; the next is full size.
    const GameObject& group = ui.allGroups[0]->gameObject();
    // Child 0 is the line ticked above and child 1 the one that follows it, both measured after
    // the frame.
    EXPECT_LT(RectOf(*group.child(0)).size.y, RectOf(*group.child(1)).size.y);
}

TEST(FeedMe, ClearOfTheLabelTheChecklistAndEveryControlAndPanel) {
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        World world;
        LevelUi ui = BuildLevelUi(world, LevelTextsOf(test::StoryOf(3)), {});
        ui.canvas->GetComponent<Canvas>()->SetScreenSize(static_cast<int>(screen.x),
                                                         static_cast<int>(screen.y));
        const float quarter = ui.canvas->GetComponent<Canvas>()->layoutSize().y * 0.25f;
        const UiRect band = RectOf(*ui.canvas->FindChild("FeedMeBand"));
        // A copy, so stretching its height below leaves the real panel alone.
        UiRect checklist = RectOf(*ui.allGroups[0]->gameObject().parent());
        checklist.size.y = quarter;  // as tall as it ever gets
        std::vector<std::pair<const char*, UiRect>> others = {
            {"label", RectOf(ui.interactionDesc->gameObject())},
            {"hand", RectOf(*ui.handImageObj.get())},
            {"checklist", checklist},
        };
        // Cards are measured whether or not they are showing, so the band must stay clear of them
        // even before they open.
        for (const char* card : {"IntroPanel", "InstructionsPanel", "WinCard", "PauseCard"})
            others.push_back({card, RectOf(*ui.canvas->FindChild(card))});
        for (GameObject* b : {ui.controls->interactButton, ui.controls->dropButton,
                              ui.controls->standUpButton, ui.controls->pauseButton})
            others.push_back({b->name().c_str(), RectOf(*b)});
        for (const auto& [name, rect] : others) EXPECT_FALSE(Overlap(band, rect)) << name;
        const UiRect safe = ui.canvas->GetComponent<Canvas>()->safeRect();
        // The far corner is pulled in by one unit, so a band ending flush with the safe area's
        // edge still counts as inside.
        EXPECT_TRUE(safe.Contains(band.position) &&
                    safe.Contains(band.position + band.size - Vec2(1)));
    }
}

}  // namespace
}  // namespace lh
