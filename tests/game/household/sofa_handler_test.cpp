// The sofa: sitting down in front of the TV, the random watch per level and standing up.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "game/household/sofa_handler.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::kFrame;
using test::TestLevel;
using Story = std::vector<std::string>;

// The watch length is drawn at random between these two. Tests look just before the first and just
// after the second, so they hold for whatever value is drawn.
constexpr float kWatchEarliest = 5.0f;  // seconds
constexpr float kWatchLatest = 8.0f;

struct LivingRoom {
    TestLevel house;
    SofaHandler* sofa = nullptr;

    explicit LivingRoom(int level, int stepCount = 1) : house(level) {
        GameObject& o = house.world.CreateObject("Sofa");
        o.SetPosition({-1.65f, 0.2f, 3.1f});
        o.SetLayer(8);
        o.AddComponent<BoxCollider>().SetSize({1.8f, 0.4f, 0.8f});
        sofa = &o.AddComponent<SofaHandler>();
        // Level 0 has no script to move, hence the guard. The frame that follows lets the new sofa
        // component start before a test calls it.
        if (house.hasScript()) house.script().level().MoveStep(stepCount, "test");
        house.world.Frame(kFrame);
    }
    // Calls the handler directly, with no aim or tap, so the button must be switched on by hand.
    // Otherwise the later checks that standing up hides it would pass without proving anything.
    void SitDown() {
        house.standUpButton->SetActive(true);  // as the interaction component does on a sit
        sofa->WatchTVOnSofa(*house.body);
    }
    bool Seated() const { return house.player->isWatchingTV; }
};

TEST(SofaHandler, SittingDownGlidesOntoTheSeatAndZoomsIn) {
    LivingRoom room(2);
    // Starts away from the seat, with the body turned and the view tilted, so that the position,
    // the body's heading and the view's pitch each have something to correct.
    room.house.body->SetPosition({0.5f, 0, 1});
    room.house.body->SetEulerAngles({0, 40, 0});
    room.house.view->SetLocalEulerAngles({20, 0, 0});
    room.SitDown();
    EXPECT_EQ(room.sofa->gameObject().layer(), 0);
    EXPECT_TRUE(room.Seated());
    // Half way through, the body must still be travelling, which rules out a jump to the seat. At
    // 0.5 + 0.55 = 1.05 s it has arrived, while the slower zoom is still running.
    room.house.world.Advance(0.5);
    EXPECT_GT(glm::length(room.house.body->position() - room.sofa->seatPosition), 0.1f);
    room.house.world.Advance(0.55);
    EXPECT_TRUE(NearlyEqual(room.house.body->position(), room.sofa->seatPosition, 1e-3f));
    EXPECT_TRUE(NearlyEqual(room.house.body->eulerAngles(), Vec3(0, 180, 0), 1e-2f));
    EXPECT_TRUE(NearlyEqual(room.house.view->localEulerAngles(), Vec3(0), 1e-2f));
    EXPECT_GT(room.house.camera->fieldOfView, 31.0f);  // the zoom takes 1.5 s
    room.house.world.Advance(0.5);
    EXPECT_NEAR(room.house.camera->fieldOfView, 30.0f, 1e-3f);
}

// What the end of the watch does, per level; the watch lasts 5 to 8 s.
TEST(SofaHandler, WatchEndsPerLevel) {
    struct Case {
        int level, step;
        Story story;  // reports and sounds when the timer ends
        bool seated;  // still seated afterwards
    };
    const Case cases[] = {
        {1, 9, {"BabyIsCrying", "(3,0)"}, false},
        {1, 5, {}, true},  // level one before its TV step: nothing at all
        {2, 1, {"(3,0)"}, true},
        {3, 1, {"(0,0)", "BabyIsCrying"}, false},
        {0, 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " step " + std::to_string(c.step));
        // Seeding before the room is built makes each run repeatable, and three seeds try several
        // watch lengths against the same expectations.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            Random::Seed(seed);
            LivingRoom room(c.level, c.step);
            room.SitDown();
            // Drops whatever the setup and the sit recorded, so the story holds only what the end
            // of the watch causes.
            room.house.trace.Clear();
            room.house.world.Advance(kWatchEarliest - 0.05);
            EXPECT_TRUE(room.house.Story().empty());
            // 4.95 s have passed, and 3.1 s more make 8.05 s, just past the latest end.
            room.house.world.Advance(kWatchLatest - kWatchEarliest + 0.1);
            EXPECT_EQ(room.house.Story(), c.story);
            EXPECT_EQ(room.Seated(), c.seated);
            // The sofa sits on layer 0 while occupied and returns to its own layer 8 once the
            // player is up. The stand-up button follows the same state.
            EXPECT_EQ(room.sofa->gameObject().layer(), c.seated ? 0 : 8);
            EXPECT_EQ(room.house.standUpButton->activeSelf(), c.seated);
            room.house.world.Advance(1.0);
            EXPECT_NEAR(room.house.camera->fieldOfView, c.seated ? 30.0f : 60.0f, 1e-3f);
        }
    }
}

// The first watch puts the player back on their feet without a win. Only the second one, started
// from a fresh sit, shows the win panel, and it leaves the player seated.
TEST(SofaHandler, LevelOneSecondWatchWinsAndKeepsThePlayerSeated) {
    LivingRoom room(1, 9);
    room.SitDown();
    room.house.world.Advance(kWatchLatest + 0.1);
    ASSERT_FALSE(room.Seated());
    EXPECT_FALSE(room.house.winPanel->activeSelf());
    room.house.world.Advance(1.0);
    room.SitDown();
    room.house.trace.Clear();
    room.house.world.Advance(kWatchLatest + 0.1);
    EXPECT_TRUE(room.house.winPanel->activeSelf());
    EXPECT_TRUE(room.Seated());
    EXPECT_TRUE(room.house.Story().empty());  // no crying and no report this time
}

// Standing up does not cancel the pending watch, so two sits give two reports even though the
// first was cut short.
TEST(SofaHandler, StandingUpEarlyLeavesTheTimerRunningAndEachSitStartsOne) {
    LivingRoom room(2);
    const Vec3 seat = room.sofa->seatPosition;
    room.SitDown();
    room.house.world.Advance(2.0);
    room.sofa->GetOutOfSofa(*room.house.body);
    EXPECT_FALSE(room.Seated());
    EXPECT_EQ(room.sofa->gameObject().layer(), 8);
    EXPECT_FALSE(room.house.standUpButton->activeSelf());
    room.house.world.Advance(1.0);
    EXPECT_NEAR(room.house.camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_TRUE(NearlyEqual(room.house.body->position(), seat, 1e-3f));  // stands up where it sat

    room.house.world.Advance(0.5);
    room.SitDown();  // 3.5 s after the first sit
    // The first timer ends 5 to 8 s after the first sit, which is 1.5 to 4.5 s from here, and the
    // second 5 to 8 s from here. Sixteen seconds cover both.
    room.house.world.Advance(2 * kWatchLatest);
    EXPECT_EQ(room.house.Story(), (Story{"(3,0)", "(3,0)"}));
    EXPECT_TRUE(room.Seated());
}

}  // namespace
}  // namespace lh
