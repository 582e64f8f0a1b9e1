/*
 * Turns the game's two review calls into operations it can wait on. A request is finished before
 * it is returned, carrying ReviewService's error or a new info; a launch is normally handed to
 * ReviewService, which keeps the operation and finishes it in CloseCard.
 */
#include "engine/store/review_client.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/review_service.h"

namespace lh {

std::shared_ptr<ReviewClient> ReviewClient::Create() { return std::make_shared<ReviewClient>(); }

std::shared_ptr<ReviewRequestOperation> ReviewClient::RequestReviewFlow() {
    auto op = std::make_shared<ReviewRequestOperation>();
    ReviewService& service = ReviewService::Instance();
    op->error = service.failingError();
    // A failed request leaves `info` null and uses up no id; launching with that null then gives
    // kErrorInvalidRequest.
    if (op->error == kErrorNone)
        op->info = std::make_shared<ReviewInfo>(ReviewInfo{service.NextInfoId()});
    op->progress = 1;
    op->isDone = true;
    Trace::Emit("review", {{"op", "request"}, {"error", op->error}});
    return op;
}

std::shared_ptr<ReviewLaunchOperation> ReviewClient::LaunchReviewFlow(
    const std::shared_ptr<ReviewInfo>& info) {
    auto op = std::make_shared<ReviewLaunchOperation>();
    Trace::Emit("review", {{"op", "launch"}, {"valid", info != nullptr}});
    World* world = World::currentOrNull();
    // With `info` but no world the error stays 0; a null `info` gives -2 either way.
    if (!info || !world) {
        // Nothing to rate, or no running game to show the card in: the flow ends at once.
        op->error = info ? kErrorNone : kErrorInvalidRequest;
        op->progress = 1;
        op->isDone = true;
        Trace::Emit("review", {{"op", "done"}, {"error", op->error}});
        return op;
    }
    ReviewService::Instance().ShowCard(*world, op);
    return op;
}

}  // namespace lh
