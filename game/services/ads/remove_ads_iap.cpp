/*
 * Turns two billing answers, the owned-products query at start and the purchase the player
 * launches, into one call on the ads facade. Both end in OnPurchaseFinished, which acts only while
 * the stored switch is absent, so a repeated answer changes nothing. Awake must run first, since
 * it creates the billing client that the query, price and purchase calls go through.
 */
#include "game/services/ads/remove_ads_iap.h"

#include <algorithm>

#include "engine/core/service_singleton.h"
#include "engine/storage/settings.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

Handle<RemoveAdsIAP> RemoveAdsIAP::instance;

void RemoveAdsIAP::Awake() {
    RegisterServiceSingleton(*this, instance);
    billingClient_ = BillingClient::Create();
}

void RemoveAdsIAP::Start() {
    // After every Awake, so the ads facade is registered when a restored purchase reaches it.
    Handle<RemoveAdsIAP> self = HandleTo(this);
    // The answer may come after this object is gone, so the callback holds a handle and looks it
    // up instead of keeping `this`.
    billingClient_->QueryOwnedProducts([self](std::vector<std::string> owned) {
        RemoveAdsIAP* iap = self.get();
        if (!iap || ADS_REMOVED()) return;
        if (std::find(owned.begin(), owned.end(), kRemoveAdsProductId) != owned.end())
            iap->OnPurchaseFinished({PurchaseResult::Code::ItemAlreadyOwned, kRemoveAdsProductId});
    });
}

bool RemoveAdsIAP::ADS_REMOVED() { return Settings::HasKey(AdsController::PREF_NO_ADS); }

std::string RemoveAdsIAP::RemoveAdsPrice() const {
    return billingClient_->PriceOf(kRemoveAdsProductId);
}

void RemoveAdsIAP::BuyRemoveAds() {
    if (ADS_REMOVED()) return;
    Handle<RemoveAdsIAP> self = HandleTo(this);
    billingClient_->LaunchPurchaseFlow(kRemoveAdsProductId, [self](PurchaseResult result) {
        if (RemoveAdsIAP* iap = self.get()) iap->OnPurchaseFinished(result);
    });
}

void RemoveAdsIAP::OnPurchaseFinished(const PurchaseResult& result) {
    // ItemAlreadyOwned counts as success, which lets a purchase restored by Start take the same
    // path as a new one.
    const bool owned = result.code == PurchaseResult::Code::Ok ||
                       result.code == PurchaseResult::Code::ItemAlreadyOwned;
    // Cancelled or failed: nothing changes, the entry stays for another try.
    if (!owned || ADS_REMOVED()) return;
    if (AdsController* ads = AdsController::instance.get()) ads->ProcessRemoveAdsIAP();
}

}  // namespace lh
