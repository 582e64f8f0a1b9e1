/*
 * Takes the review flow through its two steps: a request that yields an info object, then a launch
 * that needs that info and stays pending while a card is open. The tests poll the returned
 * operations or await them in a routine, and reach the shared ReviewService to force a failure,
 * close the card or set its timeout. The trace shows how each card ended, and a World must exist
 * for a card to appear at all.
 */
#include "engine/store/review_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/store/review_service.h"
#include "engine/ui/button.h"

namespace lh {
namespace {

class ReviewClientTest : public ::testing::Test {
protected:
    AppContext context;
    TraceRecorder trace;
};

TEST_F(ReviewClientTest, RequestSucceedsOrFailsWithTheChosenCode) {
    auto client = ReviewClient::Create();
    auto ok = client->RequestReviewFlow();
    EXPECT_TRUE(ok->isDone);
    EXPECT_EQ(ok->error, 0);
    ASSERT_NE(ok->info, nullptr);

    // The failure code is set on the shared service, so the same client that just succeeded fails
    // on its next request.
    ReviewService::Instance().FailRequestsWith(-1);
    auto failed = client->RequestReviewFlow();
    EXPECT_TRUE(failed->isDone);
    EXPECT_EQ(failed->error, -1);
    EXPECT_EQ(failed->info, nullptr);

    auto events = trace.Of("review");
    // One event per request, so index 0 is the success and index 1 the failure checked next.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["op"], "request");
    EXPECT_EQ(events[1]["error"], -1);
}

TEST_F(ReviewClientTest, LaunchEndsAtOnceWithoutAWorldAndWaitsForTheCardInOne) {
    auto client = ReviewClient::Create();
    auto info = client->RequestReviewFlow()->info;
    auto nowhere = client->LaunchReviewFlow(info);
    EXPECT_TRUE(nowhere->isDone);
    EXPECT_EQ(nowhere->error, 0);

    World world;
    // The world now exists, so the null info is what ends this launch, with an error where the
    // worldless one above reported 0.
    auto invalid = client->LaunchReviewFlow(nullptr);
    EXPECT_TRUE(invalid->isDone);
    EXPECT_EQ(invalid->error, ReviewClient::kErrorInvalidRequest);

    auto shown = client->LaunchReviewFlow(info);
    EXPECT_FALSE(shown->isDone);
    EXPECT_TRUE(ReviewService::Instance().cardShowing());
    ReviewService::Instance().CloseCard(0);  // "Not now"
    EXPECT_TRUE(shown->isDone);
    EXPECT_FALSE(ReviewService::Instance().cardShowing());
    EXPECT_EQ(trace.Of("review").back()["op"], "done");
}

// A routine awaits the operations the way the review prompt does.
class Prompter : public Component {
public:
    bool finished = false;
    Routine Run() {
        auto client = ReviewClient::Create();
        auto request = client->RequestReviewFlow();
        co_await WaitForDone(request);
        // The info is read only after the first wait, and the request is held in a local so that
        // it is still there to read.
        co_await client->LaunchReviewFlow(request->info);
        finished = true;
    }
};

TEST_F(ReviewClientTest, OperationsAreAwaitableFromRoutines) {
    World world;
    auto& prompter = world.CreateObject("p").AddComponent<Prompter>();
    prompter.StartCoroutine(prompter.Run());
    // Half a second takes the routine through the request and into the launch, where the open card
    // holds it.
    world.Advance(0.5);
    EXPECT_FALSE(prompter.finished);
    EXPECT_TRUE(ReviewService::Instance().cardShowing());
    ReviewService::Instance().CloseCard(5);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(prompter.finished);
}

// The card lets the game run on under it, and goes by each of its ways, each traced by its name.
TEST_F(ReviewClientTest, CardNeverHoldsTheGameAndGoesByButtonBackClockOrSceneLoad) {
    struct Case {
        const char* how;
        const char* by;
        int stars;
    } cases[] = {{"not now", "button", 0},
                 {"submit", "button", 4},
                 {"back", "button", 0},
                 {"auto", "auto", 0},
                 {"scene", "scene", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AppContext fresh;  // each case from a fresh start
        // Declared after the context, so it is destroyed before it at the end of each case.
        World world;
        world.RegisterScene(0, "A", [](World&) {});
        world.RegisterScene(1, "B", [](World&) {});
        world.LoadSceneNow("A");
        auto client = ReviewClient::Create();
        auto launch = client->LaunchReviewFlow(client->RequestReviewFlow()->info);
        world.Advance(1.0);
        EXPECT_NEAR(world.time(), 1.0, 0.02) << "game time runs under the card";
        ASSERT_NE(world.Find("ReviewCard"), nullptr);
        auto click = [&](const char* name) { world.Find(name)->GetComponent<Button>()->Click(); };
        const std::string how = c.how;
        if (how == "not now") click("ReviewNotNowButton");
        if (how == "submit") {
            EXPECT_FALSE(world.Find("ReviewSubmitButton")->GetComponent<Button>()->interactable)
                << "needs a star";
            click("ReviewStar4");
            click("ReviewSubmitButton");
        }
        if (how == "back") {
            Input::SetButton(InputSource::Keyboard, "Back", true);
            world.Frame(1.0 / 60);
        }
        if (how == "auto") {
            // Set only after the one second run above, so the short limit cannot close the card
            // before that check. Advancing 0.6 s then outlasts the 0.5 s.
            ReviewService::Instance().SetAutoClose(0.5);
            world.Advance(0.6);
        }
        if (how == "scene") world.LoadScene("B");
        world.Frame(1.0 / 60);
        EXPECT_TRUE(launch->isDone);
        EXPECT_EQ(world.Find("ReviewCard"), nullptr);
        // The fixture's trace spans all the cases, so only its last review event is sure to belong
        // to this one.
        const auto done = trace.Of("review").back();
        EXPECT_EQ(done["op"], "done");
        EXPECT_EQ(done["by"], c.by);
        EXPECT_EQ(done["stars"], c.stars);
    }
}

}  // namespace
}  // namespace lh
