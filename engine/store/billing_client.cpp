/*
 * Forwards each call to the current BillingService and keeps no state of its own. Ownership
 * queries are answered before the call returns, while a purchase may answer at once or only when
 * the player decides.
 */
#include "engine/store/billing_client.h"

#include <utility>

#include "engine/store/billing_service.h"

namespace lh {

std::shared_ptr<BillingClient> BillingClient::Create() { return std::make_shared<BillingClient>(); }

void BillingClient::QueryOwnedProducts(std::function<void(std::vector<std::string>)> done) {
    if (done) done(BillingService::Instance().OwnedProducts());
}

std::string BillingClient::PriceOf(const std::string& productId) const {
    const auto* product = BillingService::Instance().Find(productId);
    return product ? product->price : std::string();
}

void BillingClient::LaunchPurchaseFlow(const std::string& productId,
                                       std::function<void(PurchaseResult)> done) {
    BillingService::Instance().Launch(productId, std::move(done));
}

}  // namespace lh
