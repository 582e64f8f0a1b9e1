/*
 * Drives the ads facade through whole app starts and checks what reaches the ads package, when
 * callbacks run and what is stored. Each test builds an AdsTestApp, whose constructor loads the
 * first scene, so whatever the facade reads at creation has to be set before that, in Settings or
 * through the init function. Two clocks are in play: Run advances frames, while app.realtime is
 * set by hand and decides the interstitial cooldown. The trace keeps package calls in order, and
 * stored settings outlive an app, so a test can follow one start with another.
 */
#include "game/services/ads/ads_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/context/app_context.h"
#include "engine/storage/settings.h"
#include "tests/game/services/ads/ads_test_app.h"

namespace lh {
namespace {

using test::AdsOps;
using test::AdsTestApp;

// The extra tenth is six frames of 1/60 s, so a Run of this length ends clearly after the load and
// not on its boundary.
constexpr double kPastLoad = AdsPackage::kLoadSeconds + 0.1;

// A player closes the shown interstitial as soon as its close button appears, or the rewarded
// video once it has run to its end.
void CloseWhenItMay(AdsTestApp& app, double seconds) {
    // The overlay has to stay open for its full time first: a rewarded video closed earlier does
    // not count as completed and leaves its callback pending.
    app.Run(seconds + 0.1);
    AdsPackage::Instance().CloseOverlay();
}
void CloseInterstitial(AdsTestApp& app) {
    CloseWhenItMay(app, AdsPackage::kCloseButtonDelaySeconds);
}
void WatchRewarded(AdsTestApp& app) { CloseWhenItMay(app, AdsPackage::kRewardedSeconds); }

// Passed as the facade's init function, so the flag is already set when the facade initialises and
// ads start at creation, without an InitAds call from the test.
void Direct(AdsController& c) { c.directActivation = true; }

class AdsControllerTest : public ::testing::Test {
protected:
    AppContext context;
    AdsPackage& package() { return AdsPackage::Instance(); }
    TraceRecorder trace;
};

// The cooldown is the real time since the last shown ad, with 0 as the first stamp. Requests are
// refused at 5 (5 s after 0) and at 110 (10 s after 100), and shown at 100 and at 121 (21 s after
// 100). A refusal leaves the stamp alone but still runs the callback, so a caller waiting on it
// can go on.
TEST_F(AdsControllerTest, InterstitialCooldownCountsRealTimeFromTheRequest) {
    AdsTestApp app(Direct);
    app.Run(kPastLoad);
    ASSERT_TRUE(package().IsInterstitialAvailable());
    int calls = 0;
    auto request = [&](double at) {
        app.realtime = at;
        app.facade().ShowInterstitialsAds([&] { ++calls; });
    };

    request(5);  // inside the first cooldown after start-up: refused, callback at once
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(package().overlay(), AdsPackage::Overlay::None);
    EXPECT_EQ(app.facade().lastInterstitialTime(), 0);

    request(100);  // shown; the callback waits for the close
    EXPECT_EQ(package().overlay(), AdsPackage::Overlay::Interstitial);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.facade().lastInterstitialTime(), 100);
    CloseInterstitial(app);
    EXPECT_EQ(calls, 2);
    // Loads the next ad, so that the refusal at 110 comes from the cooldown and not from an empty
    // slot.
    app.Run(kPastLoad);

    request(110);  // an ad is loaded, but the cooldown is not over
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(package().overlay(), AdsPackage::Overlay::None);
    EXPECT_EQ(app.facade().lastInterstitialTime(), 100);

    app.world->SetTimeScale(0);  // a pause does not hold the cooldown back
    request(121);
    EXPECT_EQ(package().overlay(), AdsPackage::Overlay::Interstitial);
    EXPECT_EQ(app.facade().lastInterstitialTime(), 121);
    // Closing works with the time scale at 0 too: the fourth callback arrives while game time
    // stands still.
    CloseInterstitial(app);
    EXPECT_EQ(calls, 4);
    int shows = 0;
    for (const auto& op : AdsOps(trace)) shows += op == "interstitial_show";
    EXPECT_EQ(shows, 2);
}

TEST_F(AdsControllerTest, EveryInterstitialRequestIsTracedWithItsOutcome) {
    // Built without Direct and with nothing stored, so the facade stays idle until InitAds is
    // called.
    AdsTestApp app;
    auto request = [&](double at) {
        app.realtime = at;
        app.facade().ShowInterstitialsAds();
    };
    request(1);  // not initialised
    app.facade().InitAds();
    request(30);  // nothing loaded yet
    app.Run(kPastLoad);
    request(31);  // shown
    CloseInterstitial(app);
    app.Run(kPastLoad);
    request(40);  // loaded again, inside the cooldown
    app.facade().ProcessRemoveAdsIAP();
    // 59 s after the show at 31, well past the cooldown, so the reason recorded is no_ads.
    request(90);
    EXPECT_EQ(test::InterstitialRequests(trace),
              (std::vector<std::string>{"not_ready", "not_ready", "shown", "cooldown", "no_ads"}));
}

TEST_F(AdsControllerTest, InterstitialWithNothingLoadedCompletesAtOnce) {
    AdsTestApp app(Direct);
    // Far past the cooldown, and no frame is run to finish a load, so the missing ad is what ends
    // the request.
    app.realtime = 500;
    int calls = 0;
    app.facade().ShowInterstitialsAds([&] { ++calls; });
    app.facade().ShowInterstitialsAds();  // no callback is fine
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.facade().lastInterstitialTime(), 0);
}

TEST_F(AdsControllerTest, BannerWaitsSevenSecondsOfGameTimeAndStandsStillWhilePaused) {
    AdsTestApp app(Direct);
    // Only scaled time counts: 3 s, then 20 paused seconds that add nothing, then 3.9 s make 6.9 s
    // without a banner. The final 0.2 s brings the wait to 7.1 s and the banner appears.
    app.Run(3);
    app.world->SetTimeScale(0);
    app.Run(20);
    EXPECT_FALSE(package().bannerShown());
    app.world->SetTimeScale(1);
    app.Run(3.9);
    EXPECT_FALSE(package().bannerShown());
    app.facade().bannerPos = AdsBannerPosition::TOP;  // the position is read when the wait ends
    app.Run(0.2);
    EXPECT_TRUE(package().bannerShown());
    EXPECT_EQ(package().bannerPosition(), AdsBannerPosition::TOP);
    EXPECT_EQ(package().bannerType(), AdsBannerType::SmartBanner);
    auto events = trace.Of("ads");
    EXPECT_EQ(events.back()["op"], "banner_show");
    // Enum values are traced as numbers: 0 is TOP and 1 is SmartBanner.
    EXPECT_EQ(events.back()["position"], 0);
    EXPECT_EQ(events.back()["type"], 1);
}

TEST_F(AdsControllerTest, InitAdsPassesStatesOnceAndHonoursNoAdsAndShowBanner) {
    struct Case {
        const char* name;
        bool noAdsStored;
        bool showBanner;
        bool removeAdsPassed;
        bool bannerFromInit;
        // reShowBanners does not look at showBanner: with showBanner false the banner still comes,
        // and only the stored NO_ADS keeps it away.
        bool bannerFromReShow;
    };
    const Case cases[] = {
        {"defaults", false, true, false, true, true},
        {"showBanner false", false, false, false, false, true},
        {"NO_ADS stored", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext fresh;  // a device with nothing stored
        if (c.noAdsStored) Settings::SetInt(AdsController::PREF_NO_ADS, 1);
        // Has to come before the app is built, because directActivation makes the facade call the
        // package during construction.
        trace.Clear();
        AdsTestApp app([&](AdsController& f) {
            f.directActivation = true;
            f.showBanner = c.showBanner;
        });
        app.facade().InitAds();  // a second call passes nothing
        EXPECT_EQ(AdsOps(trace), (std::vector<std::string>{"consent", "remove_ads", "init"}));
        EXPECT_EQ(trace.Of("ads")[1]["value"], c.removeAdsPassed);
        EXPECT_EQ(Settings::GetInt("UserConsent"), 1);
        app.Run(7.2);
        EXPECT_EQ(package().bannerShown(), c.bannerFromInit);
        // The fourth op is banner_show. Where no banner is due the count stays at 3, which shows
        // that InitAds did not even ask the package for one.
        EXPECT_EQ(AdsOps(trace).size(), c.bannerFromInit ? 4u : 3u);

        app.facade().HideBanners();
        app.facade().reShowBanners();
        // The re-show has a shorter wait of its own: nothing after 0.9 s, asked for by 1.1 s.
        app.Run(0.9);
        EXPECT_FALSE(package().bannerShown());
        app.Run(0.2);
        // reShowBanners always asks; the package shows nothing while ads are removed.
        EXPECT_EQ(AdsOps(trace).back(), "banner_show");
        EXPECT_EQ(package().bannerShown(), c.bannerFromReShow);
    }
}

TEST_F(AdsControllerTest, WithoutPermissionNothingStartsAndRequestsEndAtOnce) {
    AdsTestApp app;
    app.Run(10);
    app.realtime = 100;
    EXPECT_FALSE(app.facade().adsInitialized);
    int interstitialCalls = 0, rewardCalls = 0;
    app.facade().ShowInterstitialsAds([&] { ++interstitialCalls; });
    // The two requests end differently: the interstitial callback runs so its caller can go on,
    // while the reward callback is not run at all, not even with false.
    app.facade().ShowRewardedVideoForAReward([&](bool) { ++rewardCalls; });
    app.Run(10);
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_EQ(rewardCalls, 0);
    EXPECT_TRUE(AdsOps(trace).empty());  // the package was never called
    EXPECT_FALSE(package().bannerShown());
}

TEST_F(AdsControllerTest, StoredCheckInStartsAdsAtCreation) {
    // Stored before the app exists, because the facade reads the key while it is being created.
    Settings::SetInt(AdsController::PREF_HAS_CHECKED_ADS_STATE, 1);
    AdsTestApp app;
    EXPECT_TRUE(app.facade().adsInitialized);
    EXPECT_EQ(AdsOps(trace), (std::vector<std::string>{"consent", "remove_ads", "init"}));
}

TEST_F(AdsControllerTest, RewardCallbackRunsOnceForACompletedVideo) {
    AdsTestApp app(Direct);
    app.Run(kPastLoad);
    // Stays at one entry over three videos: the callback given with the skipped first one is run
    // by the completed second one and then dropped, so the third finds nothing to call.
    std::vector<bool> rewards;
    app.facade().ShowRewardedVideoForAReward([&](bool r) { rewards.push_back(r); });
    package().CloseOverlay();  // skipped before the end: the callback stays pending
    EXPECT_TRUE(rewards.empty());

    app.Run(kPastLoad);
    ASSERT_TRUE(app.facade().IsRewardedVideoReady());
    app.facade().ShowRewardedVideoForAReward();  // no new callback: the pending one is kept
    WatchRewarded(app);
    EXPECT_EQ(rewards, (std::vector<bool>{true}));

    app.Run(kPastLoad);
    app.facade().ShowRewardedVideoForAReward();  // completed again, nothing pending
    WatchRewarded(app);
    EXPECT_EQ(rewards, (std::vector<bool>{true}));
    EXPECT_EQ(AdsOps(trace).back(), "rewarded_done");
    EXPECT_EQ(app.facade().lastInterstitialTime(), 0);  // no cooldown on this path
}

TEST_F(AdsControllerTest, RemovingAdsStopsInterstitialsAndBannerButNotRewardedVideos) {
    {
        // The inner scope ends this app before the next start, while the settings it wrote stay in
        // the fixture's context.
        AdsTestApp app(Direct);
        app.Run(7.5);
        ASSERT_TRUE(package().bannerShown());
        app.facade().ProcessRemoveAdsIAP();
        EXPECT_EQ(Settings::GetInt(AdsController::PREF_NO_ADS), 1);
        EXPECT_FALSE(package().bannerShown());
        EXPECT_EQ(Settings::GetInt("RemoveAds"), 1);

        // Past the cooldown, so the interstitial is held back by the ad removal; its callback
        // still runs at once.
        app.realtime = 200;
        int calls = 0;
        app.facade().ShowInterstitialsAds([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(package().overlay(), AdsPackage::Overlay::None);
        bool rewarded = false;
        app.facade().ShowRewardedVideoForAReward([&](bool r) { rewarded = r; });
        EXPECT_EQ(package().overlay(), AdsPackage::Overlay::Rewarded);
        WatchRewarded(app);
        EXPECT_TRUE(rewarded);
    }
    // The next start keeps ads removed and starts no banner; the package already holds both
    // answers, so it is only started.
    trace.Clear();
    AdsTestApp next(Direct);
    next.Run(8);
    EXPECT_EQ(AdsOps(trace), std::vector<std::string>{"init"});
    EXPECT_FALSE(package().bannerShown());
    EXPECT_EQ(Settings::GetInt("RemoveAds"), 1);
}

TEST_F(AdsControllerTest, ACopyInALaterSceneDestroysItselfAndTheFirstSurvives) {
    // The first facade has no permission to start, so the package calls traced below can only come
    // from the copy.
    AdsTestApp app;
    AdsController* first = &app.facade();
    app.world->RegisterScene(1, "Level", [](World& w) {
        w.CreateObject("AdsCopy").AddComponentWith<AdsController>(
            [](AdsController& c) { c.directActivation = true; });
    });
    app.world->LoadScene(1);
    app.Run(0.1);
    EXPECT_EQ(AdsController::instance.get(), first);
    EXPECT_NE(app.world->Find("AdsServices"), nullptr);
    EXPECT_EQ(app.world->Find("AdsCopy"), nullptr);
    EXPECT_FALSE(first->adsInitialized);
    // The copy initialised its own state before it went, and its banner routine went with it.
    EXPECT_EQ(AdsOps(trace), (std::vector<std::string>{"consent", "remove_ads", "init"}));
    // Outlasts the 7 s banner wait that the copy began; a routine that outlived its object would
    // show a banner here.
    app.Run(8);
    EXPECT_FALSE(package().bannerShown());
}

}  // namespace
}  // namespace lh
