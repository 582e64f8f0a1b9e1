#include "engine/ads/ads_package.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AdsPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Open(":memory:");
        AdsPackage::Instance().ResetForTests();
        world = std::make_unique<World>();
    }
    void TearDown() override {
        world.reset();
        AdsPackage::Instance().ResetForTests();
        Settings::Close();
    }
    AdsPackage& ads() { return AdsPackage::Instance(); }
    std::vector<std::string> Ops() const {
        std::vector<std::string> ops;
        for (const auto& e : trace.Of("ads")) ops.push_back(e["op"]);
        return ops;
    }

    TraceRecorder trace;
    std::unique_ptr<World> world;
};

TEST_F(AdsPackageTest, AdsLoadInRunClockTimeEvenWhilePaused) {
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    ads().Initialize();
    world->SetTimeScale(0);  // a paused level does not stop the package
    world->Advance(AdsPackage::kLoadSeconds - 0.1, kFrame);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    world->Advance(0.2, kFrame);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
}

TEST_F(AdsPackageTest, InterstitialShowsClosesItselfAndReloads) {
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    int closed = 0;
    ads().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::Interstitial);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());  // the screen is taken
    world->Advance(1.0, kFrame);
    EXPECT_NEAR(ads().overlayCountdown(), AdsPackage::kInterstitialSeconds - 1.0, 0.05);
    EXPECT_EQ(closed, 0);
    world->Advance(0.6, kFrame);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::None);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"init", "interstitial_show", "interstitial_closed"}));
}

TEST_F(AdsPackageTest, CloseButtonEndsTheOverlayAndDecidesTheReward) {
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    int closed = 0;
    ads().ShowInterstitial([&] { ++closed; });
    world->Advance(0.2, kFrame);
    ads().CloseOverlay();
    EXPECT_EQ(closed, 1);
    ads().CloseOverlay();  // nothing up any more
    EXPECT_EQ(closed, 1);

    // Rewarded: closed early forfeits the reward, watched to the end earns it.
    std::vector<bool> results;
    ads().ShowRewardedVideo([&](bool completed, std::string) { results.push_back(completed); });
    world->Advance(0.5, kFrame);
    ads().CloseOverlay();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    ads().ShowRewardedVideo([&](bool completed, std::string) { results.push_back(completed); });
    world->Advance(AdsPackage::kRewardedSeconds + 0.1, kFrame);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    auto done = trace.Of("ads");
    EXPECT_EQ(done.back()["op"], "rewarded_done");
    EXPECT_EQ(done.back()["completed"], true);
}

TEST_F(AdsPackageTest, ShowingWithNothingLoadedEndsAtOnce) {
    int closed = 0;
    std::vector<bool> results;
    ads().ShowInterstitial([&] { ++closed; });
    ads().ShowRewardedVideo([&](bool completed, std::string) { results.push_back(completed); });
    ads().ShowInterstitial({});  // an empty callback is allowed
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::None);
}

TEST_F(AdsPackageTest, ConsentAndRemoveAdsAreStoredAndRemoveAdsStopsInterstitialsAndBanner) {
    ads().SetUserConsent(true);
    EXPECT_EQ(Settings::GetInt("UserConsent"), 1);
    ads().SetUserConsent(false);
    EXPECT_EQ(Settings::GetInt("UserConsent"), 2);

    // A banner asked for before the start shows once the package starts.
    ads().RemoveAds(false);
    EXPECT_EQ(Settings::GetInt("RemoveAds", -1), 0);
    ads().ShowBanner(AdsBannerPosition::TOP, AdsBannerType::SmartBanner);
    EXPECT_FALSE(ads().bannerShown());
    ads().Initialize();
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_EQ(ads().bannerPosition(), AdsBannerPosition::TOP);
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);

    ads().RemoveAds(true);
    EXPECT_EQ(Settings::GetInt("RemoveAds"), 1);
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowBanner(AdsBannerPosition::BOTTOM, AdsBannerType::SmartBanner);
    EXPECT_FALSE(ads().bannerShown());

    auto banners = trace.Of("ads");
    const auto& last = banners.back();
    EXPECT_EQ(last["op"], "banner_show");
    EXPECT_EQ(last["position"], 1);
    EXPECT_EQ(last["type"], 1);
    EXPECT_EQ(last["shown"], false);
    EXPECT_EQ(banners[0]["op"], "consent");
    EXPECT_EQ(banners[0]["value"], true);
}

TEST_F(AdsPackageTest, CallbacksDieWithTheWorldAndANewWorldLoadsAfresh) {
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    int closed = 0;
    ads().ShowInterstitial([&] { ++closed; });
    world.reset();
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::None);
    EXPECT_FALSE(ads().IsInterstitialAvailable());

    world = std::make_unique<World>();
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
}

}  // namespace
}  // namespace lh
