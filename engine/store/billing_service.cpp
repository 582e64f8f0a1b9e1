/*
 * Runs one purchase at a time and keeps ownership as integers in Settings. Launch either answers
 * at once with a refusal or stores the callback and the product id and shows the card; Answer
 * later ends that purchase and runs the callback. A non-empty waiting_ is what marks a purchase as
 * open.
 */
#include "engine/store/billing_service.h"

#include <utility>

#include <nlohmann/json.hpp>
#include "engine/core/log.h"

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "engine/store/purchase_card_view.h"

namespace lh {

namespace {
void TraceOp(const char* op, const std::string& product) {
    Trace::Emit("store", {{"op", op}, {"product", product}});
}
}  // namespace

BillingService::BillingService()
    : catalogue_{
          {"remove_ads", "Remove ads", "Play without banners and full-screen ads", "$1.99"}} {}

BillingService& BillingService::Instance() { return ScopedState<BillingService>::Current(); }

// The result points into catalogue_, so it is not the caller's to free.
const BillingService::Product* BillingService::Find(const std::string& productId) const {
    for (const Product& p : catalogue_)
        if (p.id == productId) return &p;
    return nullptr;
}

bool BillingService::Owns(const std::string& productId) const {
    // A missing key reads as 0, not owned; other values than 0 count as owned.
    return Settings::GetInt(kOwnedKeyPrefix + productId, 0) != 0;
}

std::vector<std::string> BillingService::OwnedProducts() const {
    std::vector<std::string> owned;
    for (const Product& p : catalogue_)
        if (Owns(p.id)) owned.push_back(p.id);
    return owned;
}

void BillingService::Launch(const std::string& productId,
                            std::function<void(PurchaseResult)> done) {
    // Captures by reference, so it may only be used before Launch returns.
    auto finish = [&](PurchaseResult::Code code) {
        if (done) done({code, productId});
    };
    const Product* product = Find(productId);
    if (!product) {
        Log::Line("store: no product \"" + productId + "\" for sale");
        return finish(PurchaseResult::Code::ItemUnavailable);
    }
    if (Owns(productId)) return finish(PurchaseResult::Code::ItemAlreadyOwned);
    World* world = World::currentOrNull();
    if (!world || waiting_) {
        Log::Line("store: cannot show the purchase of \"" + productId + "\" now");
        return finish(PurchaseResult::Code::Error);
    }
    pendingProduct_ = productId;
    // Never empty while a purchase waits, so purchaseShowing() holds until the answer.
    waiting_ = done ? std::move(done) : [](PurchaseResult) {};
    PurchaseCardView::ShowIn(*world, *product);
    TraceOp("purchase_shown", productId);
}

void BillingService::Answer(bool buy) {
    if (!waiting_) return;
    // Both members are emptied before the callback runs, so it can launch another purchase, and a
    // second Answer finds nothing to do.
    auto done = std::exchange(waiting_, nullptr);
    const std::string product = std::exchange(pendingProduct_, {});
    PurchaseCardView::HideAll();
    // Set before the callback, so a query for owned products from inside it already includes this
    // one.
    if (buy) Settings::SetInt(kOwnedKeyPrefix + product, 1);
    TraceOp(buy ? "purchase_done" : "purchase_cancelled", product);
    done({buy ? PurchaseResult::Code::Ok : PurchaseResult::Code::UserCancelled, product});
}

}  // namespace lh
