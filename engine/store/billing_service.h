#pragma once
// The billing stand-in behind every BillingClient: its catalogue, what the player owns (stored
// settings "Owned.<product id>" = 1, so it survives restarts like a store account does) and the
// purchase waiting on the card. One flow at a time: a launch while one waits ends as an error.
#include <functional>
#include <string>
#include <vector>

#include "engine/store/billing_client.h"

#include "engine/core/scoped_state.h"

namespace lh {

class World;

class BillingService {
public:
    struct Product {
        std::string id, title, description, price;
    };
    static constexpr const char* kOwnedKeyPrefix = "Owned.";

    static BillingService& Instance();

    const std::vector<Product>& catalogue() const { return catalogue_; }
    const Product* Find(const std::string& productId) const;
    bool Owns(const std::string& productId) const;
    std::vector<std::string> OwnedProducts() const;

    // Used by BillingClient.
    void Launch(const std::string& productId, std::function<void(PurchaseResult)> done);
    // The player's answer on the card (PurchaseCardView): Buy, or Cancel / Back / the card gone.
    void Answer(bool buy);
    bool purchaseShowing() const { return static_cast<bool>(waiting_); }
    const std::string& pendingProduct() const { return pendingProduct_; }

private:
    // Each context has a service of its own (AppContext), as a fresh process would.
    friend class ScopedState<BillingService>;
    BillingService();
    std::vector<Product> catalogue_;
    std::string pendingProduct_;
    std::function<void(PurchaseResult)> waiting_;
};

}  // namespace lh
