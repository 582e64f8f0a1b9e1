#include "engine/store/review_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/review_service.h"

namespace lh {
namespace {

class ReviewClientTest : public ::testing::Test {
protected:
    void SetUp() override { ReviewService::Instance().ResetForTests(); }
    void TearDown() override { ReviewService::Instance().ResetForTests(); }
    TraceRecorder trace;
};

TEST_F(ReviewClientTest, RequestSucceedsOrFailsWithTheChosenCode) {
    auto client = ReviewClient::Create();
    auto ok = client->RequestReviewFlow();
    EXPECT_TRUE(ok->isDone);
    EXPECT_EQ(ok->error, 0);
    ASSERT_NE(ok->info, nullptr);

    ReviewService::Instance().FailRequestsWith(-1);
    auto failed = client->RequestReviewFlow();
    EXPECT_TRUE(failed->isDone);
    EXPECT_EQ(failed->error, -1);
    EXPECT_EQ(failed->info, nullptr);

    auto events = trace.Of("review");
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
        co_await client->LaunchReviewFlow(request->info);
        finished = true;
    }
};

TEST_F(ReviewClientTest, OperationsAreAwaitableFromRoutines) {
    World world;
    auto& prompter = world.CreateObject("p").AddComponent<Prompter>();
    prompter.StartCoroutine(prompter.Run());
    world.Advance(0.5);
    EXPECT_FALSE(prompter.finished);
    EXPECT_TRUE(ReviewService::Instance().cardShowing());
    ReviewService::Instance().CloseCard(5);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(prompter.finished);
}

}  // namespace
}  // namespace lh
