#pragma once
// The one purchase the game sells: ad removal, through the store's billing service. Buying it
// calls AdsController::ProcessRemoveAdsIAP, which stores "NO_ADS" for good. At start it asks the
// store which products the player owns, so ad removal bought before (another install, a wiped
// data folder) is restored. A service singleton beside the ads facade: it survives scene
// changes, and a copy in a later scene destroys its own object.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/store/billing_client.h"

namespace lh {

class RemoveAdsIAP : public Component {
public:
    static constexpr const char* kRemoveAdsProductId = "remove_ads";

    static Handle<RemoveAdsIAP> instance;

    void Awake() override;
    void Start() override;

    // Shows the store's purchase of ad removal; nothing when ads are already removed.
    void BuyRemoveAds();
    // The price the store shows for ad removal.
    std::string RemoveAdsPrice() const;
    // "NO_ADS" is stored: the entries that sell ad removal hide themselves.
    static bool ADS_REMOVED();

private:
    void OnPurchaseFinished(const PurchaseResult& result);

    std::shared_ptr<BillingClient> billingClient_;
};

}  // namespace lh
