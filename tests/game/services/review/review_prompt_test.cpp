/*
 * Tests when the review prompt asks the store for a review and what it does with the answer. Start
 * builds a world whose first scene holds the prompt, and WinAt sets the clock, reports a win and
 * looks in the trace for new review events. Time mode, the default here, compares real times,
 * while count mode, chosen by clearing useTimeFreq, counts wins. The remaining tests follow a
 * request through launch, closing and failure, and check that a second prompt removes itself.
 */
#include "game/services/review/review_prompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/review_service.h"
#include "game/services/review/review_counter.h"

namespace lh {
namespace {

// One app start: a first scene with the manager, and a real-time clock the test sets.
class ReviewTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the world and the trace.
    AppContext context;
    void TearDown() override { world.reset(); }
    ReviewPrompt& Start(std::function<void(ReviewPrompt&)> init = {}) {
        world = std::make_unique<World>();
        // The clock reads the member on each call, so assigning realtime is enough to move it.
        world->SetRealtimeSource([this] { return realtime; });
        world->RegisterScene(0, "Menu", [init](World& w) {
            w.CreateObject("Reviews").AddComponentWith<ReviewPrompt>(
                [&](ReviewPrompt& m) {
                    if (init) init(m);
                });
        });
        world->LoadSceneNow("Menu");
        return *ReviewPrompt::instance;
    }
    // Wins at the given real time; true when a prompt was requested from the store.
    bool WinAt(double at) {
        realtime = at;
        // Counts before and after, because the trace keeps the events of earlier wins. A failed
        // request is traced as well and also gives true.
        const size_t before = trace.Of("review").size();
        ReviewPrompt::instance->LaunchFlowOp();
        // Gives the request started by the win time to be answered.
        world->Advance(0.1);
        return trace.Of("review").size() > before;
    }

    double realtime = 0;
    std::unique_ptr<World> world;
    TraceRecorder trace;
};

TEST_F(ReviewTest, TimeModePacesPromptsByRealTimeEvenWhilePaused) {
    realtime = 2;  // created two seconds after start-up
    Start();
    world->SetTimeScale(0);  // a paused game does not stop the real-time clock
    EXPECT_FALSE(WinAt(30));
    EXPECT_FALSE(WinAt(62));  // exactly one minute after creation is not past it
    // 63 - 2 = 61 seconds, past the minute.
    EXPECT_TRUE(WinAt(63));
    EXPECT_FLOAT_EQ(ReviewPrompt::instance->lastReviewTime, 63);
    // Time now counts from the last prompt: 103 - 63 = 40 is too soon, and 124 - 63 = 61 is
    // enough. The refused win must not restart the wait, or 124 - 103 = 21 would be refused too.
    EXPECT_FALSE(WinAt(103));
    EXPECT_TRUE(WinAt(124));
}

TEST_F(ReviewTest, CountModePromptsOnEveryNthWin) {
    struct Case {
        int intervalFreq;
        std::vector<bool> prompts;
    };
    // An interval of 3 prompts on wins 3 and 6. An interval of 0 behaves like 1 and prompts on
    // each win.
    const Case cases[] = {
        {3, {false, false, true, false, false, true}},
        {1, {true, true, true}},
        {0, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intervalFreq);
        Start([&](ReviewPrompt& m) {
            m.useTimeFreq = false;
            m.intervalFreq = c.intervalFreq;
        });
        for (size_t i = 0; i < c.prompts.size(); ++i) {
            // The clock stays at 0 throughout, so only the count can trigger a prompt.
            EXPECT_EQ(WinAt(0), c.prompts[i]) << "win " << i + 1;
            if (c.prompts[i]) {
                // The prompt resets the count, which is why the next one needs a full interval
                // again.
                EXPECT_EQ(ReviewPrompt::instance->counter.reviewRequests, 0);
            }
        }
    }
}

TEST_F(ReviewTest, PromptRequestsThenLaunchesAndClearsTheInformation) {
    ReviewPrompt& m = Start([](ReviewPrompt& m) { m.useTimeFreq = false; });
    // Set after the scene has loaded, which works because the interval is read when a win is
    // reported.
    m.intervalFreq = 1;
    ASSERT_TRUE(WinAt(0));
    EXPECT_NE(m.reviewClient, nullptr);
    ASSERT_NE(m.reviewInfo, nullptr);  // held while the card is up
    EXPECT_TRUE(ReviewService::Instance().cardShowing());
    ReviewService::Instance().CloseCard(4);
    // The prompt learns of the closed card, and drops its information, only as the world advances.
    world->Advance(0.1);
    EXPECT_EQ(m.reviewInfo, nullptr);
    auto events = trace.Of("review");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["op"], "request");
    EXPECT_EQ(events[1]["op"], "launch");
    EXPECT_EQ(events[2]["op"], "done");
}

TEST_F(ReviewTest, RequestErrorNeverLaunchesAndLeavesTheInformation) {
    ReviewPrompt& m = Start([](ReviewPrompt& m) {
        m.useTimeFreq = false;
        m.intervalFreq = 1;
    });
    auto earlier = std::make_shared<ReviewInfo>(ReviewInfo{42});
    m.reviewInfo = earlier;
    ReviewService::Instance().FailRequestsWith(-100);
    ASSERT_TRUE(WinAt(0));
    // Extra time in which a wrong launch would show up as a second event.
    world->Advance(0.5);
    auto events = trace.Of("review");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["error"], -100);
    // Compares pointers, so the old information must be neither cleared nor replaced.
    EXPECT_EQ(m.reviewInfo, earlier);
}

TEST_F(ReviewTest, ACopyInALaterSceneDestroysItself) {
    ReviewPrompt& first = Start();
    world->RegisterScene(1, "Level", [](World& w) {
        w.CreateObject("ReviewsCopy").AddComponent<ReviewPrompt>();
    });
    world->LoadScene(1);
    world->Advance(0.1);
    EXPECT_EQ(ReviewPrompt::instance.get(), &first);
    // The newcomer has to go while the first prompt outlives the scene it was created in.
    EXPECT_EQ(world->Find("ReviewsCopy"), nullptr);
    EXPECT_NE(world->Find("Reviews"), nullptr);
}

}  // namespace
}  // namespace lh
