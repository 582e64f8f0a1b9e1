#include "engine/store/review_service.h"

#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/store/review_client.h"

namespace lh {

ReviewService& ReviewService::Instance() {
    static ReviewService service;
    return service;
}

void ReviewService::ShowCard(std::shared_ptr<ReviewLaunchOperation> launch) {
    waiting_.push_back(std::move(launch));
}

void ReviewService::CloseCard(int stars) {
    auto launches = std::exchange(waiting_, {});
    for (auto& op : launches) {
        op->progress = 1;
        op->isDone = true;
        Trace::Emit("review", {{"op", "done"}, {"error", op->error}, {"stars", stars}});
    }
}

void ReviewService::ResetForTests() { *this = ReviewService(); }

}  // namespace lh
