/*
 * Keeps the launches waiting on the review card and finishes them together. ShowCard queues a
 * launch and asks for the card, which a later launch shares; CloseCard empties the queue, takes
 * the card down and marks each operation done with a trace record of its own.
 */
#include "engine/store/review_service.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/review_card_view.h"
#include "engine/store/review_client.h"

namespace lh {

namespace {
const char* ByName(ReviewService::CloseBy by) {
    switch (by) {
        case ReviewService::CloseBy::Auto: return "auto";
        case ReviewService::CloseBy::Scene: return "scene";
        default: return "button";
    }
}
}  // namespace

ReviewService& ReviewService::Instance() { return ScopedState<ReviewService>::Current(); }

void ReviewService::ShowCard(World& world, std::shared_ptr<ReviewLaunchOperation> launch) {
    waiting_.push_back(std::move(launch));
    ReviewCardView::ShowIn(world);
}

void ReviewService::CloseCard(int stars, CloseBy by) {
    // Emptied before anything else, so a second close, or one reached from inside this one, finds
    // no launches and returns without a trace.
    auto launches = std::exchange(waiting_, {});
    if (launches.empty()) return;
    ReviewCardView::HideAll();
    for (auto& op : launches) {
        op->progress = 1;
        op->isDone = true;
        Trace::Emit("review",
                    {{"op", "done"}, {"error", op->error}, {"stars", stars}, {"by", ByName(by)}});
    }
}

}  // namespace lh
