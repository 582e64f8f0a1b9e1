/*
 * Checks the baby's controller through a scene built for one level number: which state booleans
 * are on, when sounds play, which reports reach the level, and which particles and looks show.
 * Each test builds its own BabyScene, calls the controller directly, advances the world's clock
 * where the result needs time, then reads the outcome back from the controller, the captured log
 * or the level's record of play times and reports. Most tests run a table of cases, with a trace
 * naming the failing row.
 */
#include "game/baby/baby_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/game/baby/baby_scene.h"

namespace lh {
namespace {

using test::BabyScene;
using test::Report;

// The rows with an unknown name count this text in the captured log, so it has to stay in step
// with the message ActivateAState logs.
constexpr const char* kMissingStateError = "Error! The List doesn't contain this state bool name!";

// Names come back in the order of kBabyStateNames, not the order they were set, and the
// comparisons are order-sensitive. An expected list with two names must follow that order, as
// "SitOnTable" before "SleepOnBed" does.
std::vector<std::string> TrueStates(const BabyScene& scene) {
    std::vector<std::string> out;
    for (const char* name : kBabyStateNames)
        if (scene.State(name)) out.push_back(name);
    return out;
}

TEST(BabyController, SceneStartSetsTheStartingStateDirectly) {
    BabyScene scene(1);
    EXPECT_EQ(TrueStates(scene), std::vector<std::string>{"SitOnTable"});
    EXPECT_EQ(scene.controller->ragdollBodies.size(), 10u);  // torso and nine limbs
    EXPECT_EQ(scene.controller->limbColliders.size(), 9u);   // not the torso's box
    EXPECT_NE(scene.controller->bodyBoxCollider, nullptr);
}

TEST(BabyController, ActivateAStateLeavesExactlyOneListedBooleanTrue) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
        bool logsError;
    };
    // A known name clears both booleans that are on beforehand and leaves just itself. An unknown
    // one must clear nothing, so the starting "SitOnTable" and the "SleepOnBed" set by hand both
    // survive.
    const Case cases[] = {
        {"SitOnTable", {"SitOnTable"}, false},  // already true: cleared, then set again
        {"BabyIsSCAARY", {"BabyIsSCAARY"}, false},
        {"watchingTV", {"watchingTV"}, false},
        {"sitontable", {"SitOnTable", "SleepOnBed"}, true},  // case-sensitive
        {"Dancing", {"SitOnTable", "SleepOnBed"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BabyScene scene(2);
        // A direct set outside ActivateAState (the bed does this) is cleared by the next one.
        scene.controller->animationStateMachine->SetBool("SleepOnBed", true);
        // Capturing starts after the setup, so only messages from the call below are counted.
        Log::Capture log;
        scene.controller->ActivateAState(c.name);
        EXPECT_EQ(TrueStates(scene), c.expected);
        EXPECT_EQ(log.Count(kMissingStateError), c.logsError ? 1 : 0);
    }
}

TEST(BabyController, CallsMommyOnceBetweenFiveAndTwentySecondsExceptInLevelThree) {
    struct Case {
        int level;
        unsigned seed;
        size_t calls;
    };
    const Case cases[] = {{1, 1, 1}, {1, 7, 1}, {2, 3, 1}, {2, 99, 1}, {3, 1, 0}, {3, 5, 0}};
    std::vector<double> times;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << c.seed);
        // Seeding comes before the scene is built, so a draw made while it starts already depends
        // on this row's seed.
        Random::Seed(c.seed);
        BabyScene scene(c.level);
        // Thirty seconds runs well past the latest allowed call at 20, which gives an unwanted
        // second call time to show up in the count.
        scene.world.Advance(30);
        std::vector<double> at = scene.level.PlayTimes("BabyCallMommy");
        ASSERT_EQ(at.size(), c.calls);
        for (double t : at) {
            EXPECT_GE(t, 5.0);
            // One 60 Hz frame of slack covers a call drawn near 20 s that plays on the following
            // step.
            EXPECT_LE(t, 20.0 + 1.0 / 60.0);
            times.push_back(t);
        }
    }
    // The moment is drawn, not fixed.
    ASSERT_EQ(times.size(), 4u);
    // The four times come from the level one and two rows. Some may coincide; the test fails only
    // if all four are equal.
    EXPECT_FALSE(times[0] == times[1] && times[1] == times[2] && times[2] == times[3]);
}

TEST(BabyController, FeedingAndDiaperReportsPerLevel) {
    struct Case {
        int level;
        std::vector<Report> expected;  // feed, then change
    };
    const Case cases[] = {
        {1, {{0, 1}, {1, 2}}},
        {2, {{0, 2}, {1, 3}}},
        {3, {{2, 0}}},  // no diaper step in level three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BabyScene scene(c.level);
        GameObject& bottle = scene.world.CreateObject("MilkBottle");
        GameObject& diaper = scene.world.CreateObject("Diaper");
        // Handles are taken while both objects exist, because the references must not be used once
        // the objects are destroyed, whereas a handle can still be asked.
        Handle<GameObject> bottleAlive = bottle.handle(), diaperAlive = diaper.handle();
        auto* fart = scene.controller->fartParticlesSystem.get();

        scene.controller->FeedTheBabyWithMilk(&bottle);
        EXPECT_TRUE(scene.controller->eatingFoodParticlesSystem->isPlaying());
        EXPECT_TRUE(fart->isPlaying());
        EXPECT_EQ(scene.level.PlayTimes("FartAfterEat").size(), 1u);
        scene.controller->ChangeTheBabyDiapers(&diaper);
        EXPECT_FALSE(fart->isPlaying());
        EXPECT_TRUE(scene.controller->changingDiaperParticlesSystem->isPlaying());
        EXPECT_EQ(scene.level.PlayTimes("PickingItem").size(), 1u);
        // The world steps before the handles are checked, so the objects need not vanish inside
        // the calls themselves.
        scene.world.Advance(0.05);
        EXPECT_FALSE(bottleAlive.alive());
        EXPECT_FALSE(diaperAlive.alive());
        EXPECT_EQ(scene.level.Reports(), c.expected);
    }
}

TEST(BabyController, DiaperChangeStopsTheFartEvenWithoutFeeding) {
    // Level three makes the empty report list at the end valid: in level one the same diaper
    // change would report {1, 2}.
    BabyScene scene(3);
    scene.controller->MakeTheBabyFart(true);
    EXPECT_TRUE(scene.controller->fartParticlesSystem->isPlaying());
    EXPECT_TRUE(scene.level.PlayTimes("FartAfterEat").empty());  // the script's fart is silent
    scene.controller->ChangeTheBabyDiapers(&scene.world.CreateObject("Diaper"));
    EXPECT_FALSE(scene.controller->fartParticlesSystem->isPlaying());
    EXPECT_TRUE(scene.level.Reports().empty());
}

TEST(BabyController, LooksSwapTheMaterialAndShowTheMaskOnlyWhenScary) {
    struct Case {
        int look;
        int expectedLook;
        const char* material;
        bool mask;
    };
    // Applied in sequence: an unknown index keeps the look before it.
    const Case cases[] = {{2, 2, "BabyScaryMasked", true},
                          {7, 2, "BabyScaryMasked", true},
                          {1, 1, "BabyAngry", false},
                          {-1, 1, "BabyAngry", false},
                          {0, 0, "BabyCute", false}};
    // One scene serves every row, since the refused indices 7 and -1 are judged by the look the
    // previous row left.
    BabyScene scene(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        scene.controller->ChangeBabyGirlTexture(c.look);
        EXPECT_EQ(scene.controller->look(), c.expectedLook);
        EXPECT_EQ(scene.controller->babyMeshRenderer->material, c.material);
        EXPECT_EQ(scene.controller->faceMaskObject->activeSelf(), c.mask);
    }
    scene.controller->PlayHealingParticles();
    EXPECT_TRUE(scene.controller->babyHealingParticlesSystem->isPlaying());
}

}  // namespace
}  // namespace lh
