#pragma once
// The store's billing service as the game sees it, shaped like a real billing library so that a
// store build can put the real one in its place: ask which products the player owns (at start,
// to restore a purchase), read a product's price, and launch a purchase flow that ends with a
// result. Results come back on the main thread; a callback may run at once.
//
// This build's stand-in (BillingService) sells from a fixed catalogue, draws its own purchase
// card (PurchaseCardView) and keeps what was bought in the stored settings. Traced as "store"
// events: op purchase_shown / purchase_done / purchase_cancelled, with "product".
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lh {

struct PurchaseResult {
    enum class Code {
        Ok,                // bought: the product is owned now
        UserCancelled,     // the player backed out; nothing was bought
        ItemAlreadyOwned,  // owned before; nothing was charged
        ItemUnavailable,   // the store does not sell it
        Error,             // the flow could not run (no screen to show it on)
    };
    Code code = Code::Error;
    std::string productId;
};

class BillingClient {
public:
    static std::shared_ptr<BillingClient> Create();

    // The products the player owns; `done` runs once with their ids.
    void QueryOwnedProducts(std::function<void(std::vector<std::string>)> done);
    // The price as the store shows it to this player ("" for a product it does not sell).
    std::string PriceOf(const std::string& productId) const;
    // Shows the store's purchase flow for `productId`; `done` runs once with the outcome.
    void LaunchPurchaseFlow(const std::string& productId, std::function<void(PurchaseResult)> done);
};

}  // namespace lh
