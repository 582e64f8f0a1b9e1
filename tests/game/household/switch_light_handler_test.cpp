/*
 * Checks the light switch by calling it directly: one use flips its flag, writes that flag to the
 * lamps it controls, plays a sound and reports to the running level. The first test follows lamps
 * and sounds, the second the reports, which depend on the level and, in level one, on whether that
 * switch was used before.
 */
#include "game/household/switch_light_handler.h"

#include <gtest/gtest.h>

#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::Report;
using test::TestLevel;

TEST(SwitchLightHandler, SetsEveryLampFromTheFlag) {
    TestLevel level(1);
    Light& a = level.world.CreateObject("LampA").AddComponent<Light>();
    Light& b = level.world.CreateObject("LampB").AddComponent<Light>();
    b.SetEnabled(false);  // already off before the switch is used
    SwitchLightHandler& sw = level.world.CreateObject("Switch").AddComponent<SwitchLightHandler>();
    sw.lightsControlled = {HandleOf(&a), HandleOf(&b)};
    level.Step(0.1);
    EXPECT_TRUE(a.enabled());  // starting does not touch the lamps
    EXPECT_FALSE(b.enabled());

    // The flag goes from on to off and both lamps take its value. Were each lamp toggled by
    // itself, B would light up here.
    sw.SwitchLights();
    EXPECT_FALSE(sw.lightIsON);
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    sw.SwitchLights();
    EXPECT_TRUE(sw.lightIsON);
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(level.Sounds(), (std::vector<std::string>{"PickingItem", "PickingItem"}));
}

TEST(SwitchLightHandler, ReportsEveryUsePerLevel) {
    struct Case {
        int level;
        std::vector<Report> expected;  // uses: A, A, B
    };
    const Case cases[] = {
        {1, {{2, 1}, {5, 1}, {2, 1}}},
        {2, {{0, 1}, {2, 1}, {0, 1}, {2, 1}, {0, 1}, {2, 1}}},
        {3, {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestLevel level(c.level);
        auto& a = level.world.CreateObject("SwitchA").AddComponent<SwitchLightHandler>();
        auto& b = level.world.CreateObject("SwitchB").AddComponent<SwitchLightHandler>();
        // In level one A's second use reports (5,1) instead of (2,1), yet B's first use still
        // gives (2,1), so one switch's use does not count for another.
        a.SwitchLights();
        a.SwitchLights();
        b.SwitchLights();
        EXPECT_EQ(level.Reports(), c.expected);
    }
}

}  // namespace
}  // namespace lh
