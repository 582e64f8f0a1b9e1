#include "game/services/ads/ads_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/service_singleton.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"

namespace lh {

Handle<AdsController> AdsController::instance;
namespace {
// Shared by every facade of a world, so a copy in a later scene paces with the one that stays.
struct InterstitialClock : WorldSystem {
    float lastRequest = 0.0f;
};
}  // namespace

float AdsController::lastInterstitialTime() const {
    return gameObject().world().GetOrAddSystem<InterstitialClock>().lastRequest;
}

void AdsController::SetLastInterstitialTime(float seconds) {
    gameObject().world().GetOrAddSystem<InterstitialClock>().lastRequest = seconds;
}

namespace {
const std::function<void(bool)>& NoReward() {
    static const std::function<void(bool)> noReward = [](bool) {};
    return noReward;
}

AdsPackage& Package() { return AdsPackage::Instance(); }

// Whether the stored setting `key` already holds `value`.
bool Stored(const char* key, int value) {
    return Settings::HasKey(key) && Settings::GetInt(key) == value;
}
}  // namespace

AdsController::AdsController() : pendingRewardCallback(NoReward()) {}

void AdsController::Awake() {
    SetupSingleton();
    // Runs on a duplicate too: it then initialises its own state, and its banner routine ends
    // with its object.
    if (Settings::HasKey(PREF_HAS_CHECKED_ADS_STATE) || directActivation) InitAds();
}

void AdsController::SetupSingleton() { RegisterServiceSingleton(*this, instance); }

void AdsController::InitAds() {
    if (adsInitialized) return;
    adsInitialized = true;
    // The package keeps both answers in the stored settings. It is told only what changed, so a
    // menu load (the menu's copy of this facade initialises too) writes nothing, and a read-only
    // or full disk is not touched at every menu.
    if (!Stored(AdsPackage::kConsentKey, 1)) Package().SetUserConsent(true);
    const bool noAds = Settings::HasKey(PREF_NO_ADS);
    if (!Stored(AdsPackage::kRemoveAdsKey, noAds ? 1 : 0)) Package().RemoveAds(noAds);
    if (!noAds && showBanner) StartCoroutine(ShowBannerAfterDelay(kInitBannerDelaySeconds));
    Package().Initialize();
}

bool AdsController::MayShowBanner() const {
    return showBanner && !Settings::HasKey(PREF_NO_ADS);
}

Routine AdsController::ShowBannerAfterDelay(float delayDuration) {
    co_await WaitForSeconds(delayDuration);
    Package().ShowBanner(bannerPos, AdsBannerType::SmartBanner);
}

void AdsController::ShowInterstitialsAds(std::function<void()> callback) {
    // Every request is traced with its outcome, so the pacing can be watched from outside.
    const char* refused = nullptr;
    if (!adsInitialized) {
        refused = "not_ready";
    } else if (Settings::HasKey(PREF_NO_ADS)) {
        refused = "no_ads";
    } else {
        World& world = gameObject().world();
        const float now = static_cast<float>(world.realtimeSinceStartup());
        if (!(now - lastInterstitialTime() > _interstitialCooldown))
            refused = "cooldown";
        else if (!Package().IsInterstitialAvailable())
            refused = "not_ready";
    }
    if (refused) {
        Trace::Emit("ads", {{"op", "interstitial_request"}, {"shown", false}, {"reason", refused}});
        if (callback) callback();
        return;
    }
    Trace::Emit("ads", {{"op", "interstitial_request"}, {"shown", true}});
    Package().ShowInterstitial(std::move(callback));
    // The cooldown runs from the request, not from the close.
    SetLastInterstitialTime(static_cast<float>(gameObject().world().realtimeSinceStartup()));
}

void AdsController::ShowRewardedVideoForAReward(std::function<void(bool)> callback) {
    if (!adsInitialized || !Package().IsRewardedVideoAvailable()) return;
    if (callback) pendingRewardCallback = std::move(callback);
    // The package may call back after a scene change; the handle says whether we are still here.
    Handle<AdsController> self = HandleTo(this);
    Package().ShowRewardedVideo([self](bool completed, std::string text) {
        if (AdsController* facade = self.get()) facade->OnRewardedVideoFinished(completed, text);
    });
}

void AdsController::OnRewardedVideoFinished(bool completed, const std::string& /*text*/) {
    if (!completed) return;
    auto callback = std::move(pendingRewardCallback);
    pendingRewardCallback = nullptr;
    if (callback) callback(true);
}

void AdsController::HideBanners() { Package().HideBanner(); }

void AdsController::reShowBanners() {
    StartCoroutine(ShowBannerAfterDelay(kReShowBannerDelaySeconds));
}

bool AdsController::IsRewardedVideoReady() { return Package().IsRewardedVideoAvailable(); }

void AdsController::ProcessRemoveAdsIAP() {
    Settings::SetInt(PREF_NO_ADS, 1);
    HideBanners();
    Package().RemoveAds(true);
}

void AdsController::DumpTo(nlohmann::json& record) const {
    record["adsInitialized"] = adsInitialized;
    record["lastInterstitialTime"] = lastInterstitialTime();
}

}  // namespace lh
