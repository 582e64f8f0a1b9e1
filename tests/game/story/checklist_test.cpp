/*
 * Drives a Checklist over group and line texts built by the fixture, then reads back each text's
 * state, the trace events and the log. One test follows the list forward from line to line and
 * group to group; the other asks for entries that don't exist.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/animator.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/story/checklist.h"
#include "tests/game/fixtures/checklist_fixture.h"

namespace lh {
namespace {

TEST(Checklist, AdvanceAndCloseMoveStatesForwardAndTrace) {
    World world;
    // Line counts per group: group 0 has two lines, group 1 none, group 2 one.
    auto groups = test::BuildChecklist(world, {2, 0, 1});
    Checklist c(groups);
    TraceRecorder trace;
    c.HighlightTaskLine(0, 0);
    c.AdvanceTaskLine(0, 0);
    EXPECT_EQ(test::LineState(groups, 0, 0), "ticked");
    EXPECT_EQ(test::LineState(groups, 0, 1), "highlighted");
    const Text& line0 = *groups[0]->gameObject().child(0)->GetComponent<Text>();
    EXPECT_EQ(line0.text(), "Task 0.0 (Complete)");
    EXPECT_EQ(line0.color(), Vec4(0, 1, 0, 1));

    // Group 1 has no lines: closing group 0 highlights the group itself.
    c.CloseTaskGroup(0, {0, 1}, 1);
    EXPECT_EQ(test::LineState(groups, 0, 0), "hidden");
    // Line -1 stands for the group's own text.
    EXPECT_EQ(test::LineState(groups, 0, -1), "ticked");
    EXPECT_EQ(groups[0]->text(), "Group 0 (Complete)");
    EXPECT_EQ(test::LineState(groups, 1, -1), "highlighted");
    c.CloseTaskGroup(1, {}, 2);
    // Group 2 has a line, so that line takes the highlight and the group's own text is merely
    // shown.
    EXPECT_EQ(test::LineState(groups, 2, 0), "highlighted");
    EXPECT_EQ(test::LineState(groups, 2, -1), "shown");

    auto events = trace.Of("checklist");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[1]["state"], "ticked");
    EXPECT_EQ(events[1]["line"], 0);
    EXPECT_EQ(events[1]["text"], "Task 0.0 (Complete)");
}

TEST(Checklist, MissingGroupOrLineIsLoggedNotFatal) {
    World world;
    auto groups = test::BuildChecklist(world, {1});
    Checklist c(groups);
    Log::Capture log;
    c.AdvanceTaskLine(0, 0);  // line 1 does not exist
    c.ShowTaskGroup(9);
    // Getting this far also shows that neither call threw or crashed.
    EXPECT_TRUE(log.Contains("group 0 has no line 1"));
    EXPECT_TRUE(log.Contains("no group 9"));
}

}  // namespace
}  // namespace lh
