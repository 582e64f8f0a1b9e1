/*
 * Checks how ParseArgs fills Options from a list of words and how it words a refusal. Good input
 * is compared field by field, including defaults left alone by the arguments. Bad input must
 * return false with a one-line message that points at the flag.
 */
#include <gtest/gtest.h>

#include "app/cli.h"

namespace lh::app {
namespace {

TEST(Cli, ParsesFlagsAndValues) {
    Options o;
    std::string err;
    // Covers both spellings of a value, the separate word and the `=` form, and a lone dash that
    // must be read as the value of --trace.
    ASSERT_TRUE(
        ParseArgs({"--headless", "--fast", "--scene", "Scene2", "--seed=7", "--frames", "600",
                   "--quit-after", "2.5", "--trace", "-", "--autoclose-overlays", "0"},
                  o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(o.scene, "Scene2");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.frames, 600);
    EXPECT_DOUBLE_EQ(*o.quitAfter, 2.5);
    EXPECT_EQ(o.trace, "-");
    // An explicit 0 must stay distinct from an unset option, which the default-constructed Options
    // below shows.
    EXPECT_EQ(o.autocloseOverlays, 0.0);
    EXPECT_FALSE(Options().autocloseOverlays) << "a player closes ads unless asked otherwise";
    EXPECT_FALSE(o.autoplay);
    EXPECT_EQ(o.loops, 1);

    Options bot;
    ASSERT_TRUE(ParseArgs({"--autoplay", "--loops", "20"}, bot, err)) << err;
    EXPECT_TRUE(bot.autoplay);
    EXPECT_EQ(bot.loops, 20);
}

TEST(Cli, BadFlagsAndValuesNameTheCulprit) {
    const struct {
        std::vector<std::string> args;
        std::string mention;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--quit-after", "-1"}, "--quit-after"},
        {{"--quit-after", "nan"}, "--quit-after"},
        {{"--seed", "-3"}, "--seed"},
        {{"--autoclose-overlays", "-0.5"}, "--autoclose-overlays"},
        {{"--autoclose-overlays", "soon"}, "--autoclose-overlays"},
        {{"--scene"}, "--scene"},
        {{"--web-host", "ftp://x/"}, "--web-host"},
        {{"--headless=1"}, "--headless"},
        {{"--autoplay", "--loops", "0"}, "--loops"},
        {{"--loops", "3"}, "--loops needs --autoplay"},
    };
    for (const auto& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(ParseArgs(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mention), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

TEST(Cli, ARefusedArgumentIsEchoedOnOneLineWithControlCharactersEscaped) {
    Options o;
    std::string err;
    EXPECT_FALSE(ParseArgs({"--seed", "4\n\x1b[2J"}, o, err));
    // The newline and the escape byte come back as visible text, a backslash followed by `n` or
    // `x1B`, so the message stays on one line.
    EXPECT_EQ(err, "--seed: '4\\n\\x1B[2J' is not a non-negative integer");
}

}  // namespace
}  // namespace lh::app
