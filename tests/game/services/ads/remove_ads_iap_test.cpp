// Ad removal bought through the store: the purchase reaches ProcessRemoveAdsIAP, and a start
// restores one the store says is owned.
#include "game/services/ads/remove_ads_iap.h"

#include <gtest/gtest.h>

#include "engine/context/app_context.h"
#include "engine/storage/settings.h"
#include "engine/store/billing_service.h"
#include "engine/ui/button.h"
#include "tests/game/services/ads/ads_test_app.h"

namespace lh {
namespace {

class RemoveAdsIAPTest : public ::testing::Test {
protected:
    AppContext context;
    // An app start whose first scene carries the facade and the purchase, ads allowed at once.
    std::unique_ptr<test::AdsTestApp> Start() {
        auto app = std::make_unique<test::AdsTestApp>([](AdsController& c) {
            c.directActivation = true;
            c.gameObject().AddComponent<RemoveAdsIAP>();
        });
        app->Run(0.1);
        return app;
    }
};

TEST_F(RemoveAdsIAPTest, BuyingRemovesAdsAndCancellingChangesNothing) {
    auto app = Start();
    app->Run(AdsController::kInitBannerDelaySeconds + 0.1);
    ASSERT_TRUE(AdsPackage::Instance().bannerShown());
    RemoveAdsIAP::instance->BuyRemoveAds();
    app->world->Find("PurchaseCancelButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(RemoveAdsIAP::ADS_REMOVED());
    EXPECT_TRUE(AdsPackage::Instance().bannerShown());

    RemoveAdsIAP::instance->BuyRemoveAds();
    app->world->Find("PurchaseBuyButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(Settings::GetInt(AdsController::PREF_NO_ADS), 1);
    EXPECT_FALSE(AdsPackage::Instance().bannerShown());
    app->Run(0.1);
    RemoveAdsIAP::instance->BuyRemoveAds();  // bought: nothing to sell any more
    EXPECT_FALSE(BillingService::Instance().purchaseShowing());
}

TEST_F(RemoveAdsIAPTest, AStartRestoresAdRemovalTheStoreSaysIsOwned) {
    Settings::SetInt(
        std::string(BillingService::kOwnedKeyPrefix) + RemoveAdsIAP::kRemoveAdsProductId, 1);
    ASSERT_FALSE(RemoveAdsIAP::ADS_REMOVED());
    auto app = Start();
    EXPECT_TRUE(RemoveAdsIAP::ADS_REMOVED());
    EXPECT_EQ(Settings::GetInt("RemoveAds"), 1) << "the package was told too";
}

}  // namespace
}  // namespace lh
