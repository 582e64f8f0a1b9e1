#pragma once
// The store's in-app review service, as the game sees it: a client that requests a review flow
// and then launches it. Both operations are asynchronous and awaitable from a routine:
//
//   auto request = client->RequestReviewFlow();
//   co_await WaitForDone(request);
//   if (request->error == 0) co_await client->LaunchReviewFlow(request->info);
//
// This build's stand-in answers a request at once; a launch shows the "Enjoying the game?"
// card (see ReviewService) in the running world and ends when the card goes, or at once when no
// world is running. Traced as "review" events: op request / launch / done, with "error".
#include <memory>

#include "engine/core/world.h"

namespace lh {

// What a successful request hands to the launch; opaque to the game.
struct ReviewInfo {
    long id = 0;
};

struct ReviewRequestOperation : AsyncOperation {
    int error = 0;                     // 0: no error
    std::shared_ptr<ReviewInfo> info;  // set when error is 0
};

struct ReviewLaunchOperation : AsyncOperation {
    int error = 0;  // 0: the flow ran (whether or not the player rated)
};

class ReviewClient {
public:
    // Error codes of the stand-in.
    static constexpr int kErrorNone = 0;
    static constexpr int kErrorInvalidRequest = -2;  // launch without a review information

    // A new client, as the service hands them out.
    static std::shared_ptr<ReviewClient> Create();

    // Asks the service whether a review flow may run; done with an error code and, on
    // success, the review information.
    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
    // Runs the flow for `info`; done when the card is gone. A null `info` ends at once with
    // kErrorInvalidRequest.
    std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(
        const std::shared_ptr<ReviewInfo>& info);
};

}  // namespace lh
