/*
 * Drives the ad package on simulated time and checks what it reports, what it holds and what it
 * traces. The usual path is Initialize, an Advance past kLoadSeconds so that something is loaded,
 * a Show call, and then a close by CloseOverlay or by the auto-close, after which the callback
 * results and the last trace record are compared. The package is reached through a shared
 * Instance(), while each test gets its own World, whose frames move the loading and closing times.
 * Because loading takes time, tests that show several ads in a loop advance the world again before
 * each one.
 */
#include "engine/ads/ads_package.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/storage/settings.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The world is built in SetUp and released in TearDown, so its teardown runs while the recorder
// and the context are still alive.
class AdsPackageTest : public ::testing::Test {
protected:
    AppContext context;
    void SetUp() override { world = std::make_unique<World>(); }
    void TearDown() override { world.reset(); }
    AdsPackage& ads() { return AdsPackage::Instance(); }
    // The "op" of each ads event in trace order. Nothing is filtered out, so a test that compares
    // the whole list also fails on an extra event.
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
    // The two advances end 0.1 s before and 0.1 s after the load time. Both margins are several
    // frames of 1/60 s wide, so rounding to whole frames cannot decide the result.
    world->Advance(AdsPackage::kLoadSeconds - 0.1, kFrame);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    world->Advance(0.2, kFrame);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
}

TEST_F(AdsPackageTest, InterstitialStaysUntilItsCloseButtonIsUsedAndThenReloads) {
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    int closed = 0;
    ads().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::Interstitial);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());  // the screen is taken
    // As on a test ad, the close button is there at once.
    EXPECT_TRUE(ads().closeButtonShown());
    world->Advance(30, kFrame);  // it never closes by itself
    EXPECT_EQ(closed, 0);
    ads().CloseOverlay();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::None);
    ads().CloseOverlay();  // nothing up any more
    EXPECT_EQ(closed, 1);
    // Closing does not make the next ad available by itself: it is missing right after the close
    // and present kLoadSeconds + 0.1 later.
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    // The full list also shows that the second CloseOverlay, with nothing up, left no event.
    EXPECT_EQ(Ops(),
              (std::vector<std::string>{"init", "interstitial_show", "interstitial_closed"}));
    EXPECT_EQ(trace.Of("ads").back()["by"], "button");
}

// The reward comes only when the video has run its whole length before it is closed, whether a
// player closes it or the QA auto-close does.
TEST_F(AdsPackageTest, RewardedVideoRewardsOnlyWhenClosedAfterItsEnd) {
    // closeAfter is when the test itself calls CloseOverlay, in seconds after showing. An empty
    // autoClose leaves the auto-close off. In both "auto" rows the auto-close comes first: at 0.0
    // against a close at 1.0, which is too early for a reward, and at kRewardedSeconds + 0.5
    // against + 1.0, which is late enough for one.
    struct Case {
        double closeAfter;
        std::optional<double> autoClose;
        bool rewarded;
        const char* by;
    } cases[] = {
        {0.5, {}, false, "button"},
        {AdsPackage::kRewardedSeconds - 0.2, {}, false, "button"},
        {AdsPackage::kRewardedSeconds + 0.1, {}, true, "button"},
        {1.0, 0.0, false, "auto"},
        {AdsPackage::kRewardedSeconds + 1.0, AdsPackage::kRewardedSeconds + 0.5, true, "auto"},
    };
    ads().Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        // The previous pass used up its video, so each pass waits out a load before showing.
        world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
        // Set in every pass, empty values included, so a setting from an earlier row does not
        // carry over.
        ads().SetAutoClose(c.autoClose);
        std::vector<bool> results;
        ads().ShowRewardedVideo([&](bool completed, std::string) { results.push_back(completed); });
        EXPECT_TRUE(ads().closeButtonShown()) << "a video can always be skipped";
        world->Advance(c.closeAfter, kFrame);
        // In the "auto" rows the overlay is already gone here. The call must then do nothing,
        // which the single entry expected in results confirms.
        ads().CloseOverlay();
        EXPECT_EQ(results, std::vector<bool>{c.rewarded});
        const auto done = trace.Of("ads").back();
        EXPECT_EQ(done["op"], "rewarded_done");
        EXPECT_EQ(done["completed"], c.rewarded);
        EXPECT_EQ(done["by"], c.by);
    }
}

TEST_F(AdsPackageTest, AutoCloseClosesTheInterstitialOnTheNextFrameOrAfterItsSeconds) {
    ads().Initialize();
    for (double seconds : {0.0, 0.5, 2.0}) {
        SCOPED_TRACE(seconds);
        world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
        ads().SetAutoClose(seconds);
        int closed = 0;
        ads().ShowInterstitial([&] { ++closed; });
        world->Frame(kFrame);
        // One frame is about 0.017 s, so only the 0.0 setting has closed by now; 0.5 and 2.0 still
        // have most of their wait ahead.
        EXPECT_EQ(closed, seconds == 0 ? 1 : 0);
        world->Advance(seconds + 0.05, kFrame);
        // Still exactly one: for 0.0 the ad closed a frame after showing, and the further time
        // must not run the callback again.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(trace.Of("ads").back()["by"], "auto");
    }
}

TEST_F(AdsPackageTest, AnOverlayHoldsGameTimeSoundAndInputUntilItCloses) {
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    world->SetTimeScale(0);  // a paused level asks for an ad
    ads().ShowInterstitial({});
    EXPECT_TRUE(world->timeHeld());
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Input::blocked());
    world->SetTimeScale(1);  // the level resumes behind the ad: time stays held
    // Read after the scale is back at 1, so the clock standing still for the next 2 s can only
    // come from the overlay's hold.
    const double before = world->time();
    world->Advance(2.0, kFrame);
    EXPECT_EQ(world->time(), before);
    ads().CloseOverlay();
    EXPECT_FALSE(world->timeHeld());
    EXPECT_FALSE(Audio::paused());
    EXPECT_FALSE(Input::blocked());
    EXPECT_EQ(world->timeScale(), 1.0f) << "the hold never touches the game's own scale";
    world->Advance(1.0, kFrame);
    // The tolerance covers one frame of about 0.017 s, as Advance moves in whole frames.
    EXPECT_NEAR(world->time(), before + 1.0, 0.02);
}

TEST_F(AdsPackageTest, ShowingWithNothingLoadedEndsAtOnce) {
    int closed = 0;
    std::vector<bool> results;
    // Initialize has not been called, so nothing can be loaded. Both callbacks run inside the Show
    // call, before any frame, and the rewarded one reports false; a caller waiting for its
    // callback is therefore never left hanging.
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
    // A refusal is stored as 2, not 0.
    EXPECT_EQ(Settings::GetInt("UserConsent"), 2);

    // A banner asked for before the start shows once the package starts.
    ads().RemoveAds(false);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Settings::GetInt("RemoveAds", -1), 0);
    ads().ShowBanner(AdsBannerPosition::TOP, AdsBannerType::SmartBanner);
    EXPECT_FALSE(ads().bannerShown());
    ads().Initialize();
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_EQ(ads().bannerPosition(), AdsBannerPosition::TOP);
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);

    // Takes effect at once on the banner already up and on the interstitial already loaded.
    // Rewarded videos stay available.
    ads().RemoveAds(true);
    EXPECT_EQ(Settings::GetInt("RemoveAds"), 1);
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowBanner(AdsBannerPosition::BOTTOM, AdsBannerType::SmartBanner);
    EXPECT_FALSE(ads().bannerShown());

    // Kept in a local because `last` refers into it. The refused banner request is still traced,
    // with shown set to false, and the first record is the first consent call.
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
    // Destroys the world with the interstitial still up. The overlay and its holds go, but the
    // callback is dropped, not run: closed is still 0 after the next world has loaded.
    world.reset();
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::None);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(Audio::paused()) << "the holds go with the overlay";
    EXPECT_FALSE(Input::blocked());

    world = std::make_unique<World>();
    // A new world needs its own Initialize and a full load time; the ad loaded in the old one is
    // not carried over.
    ads().Initialize();
    world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
}

}  // namespace
}  // namespace lh
