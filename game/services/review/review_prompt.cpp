/*
 * Decides on each request whether a rating prompt is due, by elapsed time or by count, and runs a
 * due one as a routine that waits first for the review info and then for the launch.
 */
#include "game/services/review/review_prompt.h"

#include "engine/core/game_object.h"
#include "engine/core/service_singleton.h"
#include "engine/core/world.h"

namespace lh {

Handle<ReviewPrompt> ReviewPrompt::instance;

namespace {
constexpr float kSecondsPerMinute = 60.0f;
}

float ReviewPrompt::RealtimeNow() const {
    return static_cast<float>(gameObject().world().realtimeSinceStartup());
}

void ReviewPrompt::SetupSingleton() { RegisterServiceSingleton(*this, instance); }

void ReviewPrompt::Awake() {
    SetupSingleton();
    // Time mode counts from here, so the first prompt also waits a full interval.
    lastReviewTime = RealtimeNow();
}

void ReviewPrompt::LaunchFlowOp() {
    if (useTimeFreq) {
        // Real time: a pause does not hold the pacing back.
        if (!(RealtimeNow() - lastReviewTime > intervalInMinutes * kSecondsPerMinute)) return;
        // Restarted before the outcome is known: a failed request uses up the interval too.
        lastReviewTime = RealtimeNow();
    } else {
        ++counter.reviewRequests;
        // With intervalFreq 3, calls one and two stop here; the third clears the count and
        // prompts.
        if (counter.reviewRequests < intervalFreq) return;
        counter.reviewRequests = 0;
    }
    StartCoroutine(RequestAndLaunchReview());
}

Routine ReviewPrompt::RequestAndLaunchReview() {
    // Each prompt keeps its own client and operations; overlapping prompts do not share them.
    auto client = ReviewClient::Create();
    reviewClient = client;
    auto request = client->RequestReviewFlow();
    co_await WaitForDone(request);
    if (request->error != ReviewClient::kErrorNone) co_return;

    reviewInfo = request->info;
    auto launch = client->LaunchReviewFlow(request->info);
    co_await WaitForDone(launch);
    reviewInfo = nullptr;
}

}  // namespace lh
