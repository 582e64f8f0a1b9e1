/*
 * Checks the input script from text to effect: Parse and Load must report bad input precisely, and
 * ApplyDue must feed good lines to the input and the world at their times. Timing is tested by
 * stepping the world by hand and reading the input after each frame. The last test adds a command
 * through QaCommands and expects the parser to use its check.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "app/input_script.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"

namespace lh::app {
namespace {

TEST(InputScript, MalformedLinesAreReportedWithTheirNumber) {
    World world;
    world.RegisterScene(0, "Menu", nullptr);
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"at 1 axis Vertical\n", "input script line 1: axis needs NAME VALUE"},
        {"# comment\n\nat x tap Jump\n", "input script line 3: 'x' is not a time"},
        {"at 1 axis Vertical fast\n", "input script line 1: axis value 'fast' is not a number"},
        {"at 1 jump\n", "input script line 1: unknown command 'jump'"},
        {"tap Jump\n", "input script line 1: expected 'at SECONDS COMMAND ...'"},
        {"at 1 load Nowhere\n", "input script line 1: scene 'Nowhere' is not in the build"},
        {"at 1 quit 1 2\n", "input script line 1: quit takes at most one CODE"},
        {"at -1 tap Jump\n", "input script line 1: '-1' is not a time"},
        {"at 1 dump \"open\n", "input script line 1: unclosed quote"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.Parse(c.script, world, err)) << c.script;
        // Tests that the message starts with the expected text, so a longer explanation may follow
        // it.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    }
}

TEST(InputScript, RefusedLinesAndPathsAreEchoedWithControlCharactersEscaped) {
    World world;
    world.RegisterScene(0, "Menu", nullptr);
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.Parse("at 1 \x1b]0;owned\x07\x1b[31mjump\x7f\n", world, err));
    EXPECT_EQ(err, "input script line 1: unknown command '\\x1B]0;owned\\x07\\x1B[31mjump\\x7F'");

    // The folder has to exist on disk, because Load words a folder differently from a file it
    // cannot read.
    const std::string folder = ::testing::TempDir() + "lh-input-folder\x1b[2J";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(s.Load(folder, world, err));
    EXPECT_EQ(err, "input script " + ::testing::TempDir() +
                       "lh-input-folder\\x1B[2J: is a folder, not a file");
    EXPECT_FALSE(s.Load(folder + "/missing.txt", world, err));
    EXPECT_NE(err.find("missing.txt: cannot be read"), std::string::npos) << err;
    std::filesystem::remove_all(folder);
}

TEST(InputScript, LinesApplyInTimeThenFileOrderAndTapReleasesNextFrame) {
    InputScope input;
    World world;
    world.RegisterScene(0, "Menu", nullptr);
    InputScript s;
    std::string err;
    // The lines are out of time order on purpose, and two share 0.5 s, where file order must
    // decide.
    ASSERT_TRUE(
        s.Parse("at 0.5 tap Jump  # press\n"
                "at 0.2 axis Vertical 1\n"
                "at 0.5 axis Vertical 0.25\n"
                "at 1 quit 4\n",
                world, err))
        << err;
    TraceRecorder trace;
    // Lines are applied up to the end of the coming frame before that frame runs. With the clock
    // at 0.1, the second step passes 0.2 and so applies the line for 0.2.
    auto step = [&] {
        s.ApplyDue(world, world.runClock() + 0.1);
        world.Frame(0.1);
    };
    step();  // t = 0.1
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    step();  // t = 0.2
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    step();
    step();
    step();  // t = 0.5
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);
    // The script has no line for this frame; the release comes from the tap itself.
    step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    while (!world.quitCode()) step();
    EXPECT_EQ(*world.quitCode(), 4);
    auto applied = trace.Of("input");
    // One trace entry per script line, so the tap's automatic release adds none. Entry 0 is the
    // axis line at 0.2, which puts the tap at 1, quoted with its trailing comment.
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_EQ(applied[1]["line"], "at 0.5 tap Jump  # press");
}

TEST(InputScript, RegisteredCommandsAreCheckedWhenRead) {
    World world;
    int applied = 0;
    // The first callback checks the arguments and returns an error text or nothing; the second
    // carries the command out.
    QaCommands::Register("poke",
                         {[](const std::vector<std::string>& a) -> std::optional<std::string> {
                              if (a.size() != 1) return "poke needs OBJECT";
                              return std::nullopt;
                          },
                          [&](const std::vector<std::string>&) { ++applied; }, "poke OBJECT"});
    InputScript bad, good;
    std::string err;
    // The error must come from Parse alone, before any line is applied.
    EXPECT_FALSE(bad.Parse("at 0 poke\n", world, err));
    EXPECT_EQ(err, "input script line 1: poke needs OBJECT");
    ASSERT_TRUE(good.Parse("at 0 poke Door\n", world, err));
    good.ApplyDue(world, 0.01);
    EXPECT_EQ(applied, 1);
}

}  // namespace
}  // namespace lh::app
