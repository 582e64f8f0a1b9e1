#pragma once
// The game's single facade over the ads package: interstitials behind a real-time cooldown, a
// delayed banner, rewarded videos, and the stored "NO_ADS" switch. Ads start only when the
// remote ads switch (AdsStateController) or `directActivation` allows it. Survives scene
// changes; a copy in a later scene destroys its own object.
#include <functional>
#include <string>

#include "engine/ads/ads_package.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lh {

class AdsController : public Component {
public:
    static constexpr const char* PREF_NO_ADS = "NO_ADS";
    static constexpr const char* PREF_HAS_CHECKED_ADS_STATE = "CHECKIN_DONE";
    static constexpr float kInitBannerDelaySeconds = 7.0f;    // game time
    static constexpr float kReShowBannerDelaySeconds = 1.0f;  // game time

    // The surviving facade; callers reach the facade only through it.
    static Handle<AdsController> instance;
    // Real time since start-up of the last interstitial request that was shown: one value for
    // every facade of the world, kept across its scene changes (the game's world lives as long
    // as the process; a test's world starts again at 0).
    float lastInterstitialTime() const;
    void SetLastInterstitialTime(float seconds);

    // --- scene settings ---
    bool directActivation = false;
    float _interstitialCooldown = 20.0f;  // seconds of real time
    bool showBanner = true;
    AdsBannerPosition bannerPos = AdsBannerPosition::BOTTOM;
    bool setCooldownToOneInEditor = true;  // a scene setting nothing reads

    // --- run-time state (read by others, written only here) ---
    bool adsInitialized = false;
    // Called with true by the next completed rewarded video; starts as a shared no-op.
    std::function<void(bool)> pendingRewardCallback;

    AdsController();

    void Awake() override;

    void InitAds();
    // Shows an interstitial when initialised, outside the cooldown and available; otherwise
    // runs `callback` (if any) at once. Never blocks.
    void ShowInterstitialsAds(std::function<void()> callback = {});
    // Shows a rewarded video when initialised and available; `callback(true)` runs once when a
    // video is watched to the end. Dropped silently otherwise.
    void ShowRewardedVideoForAReward(std::function<void(bool)> callback = {});
    void OnRewardedVideoFinished(bool completed, const std::string& text);
    void HideBanners();
    void reShowBanners();
    bool IsRewardedVideoReady();
    // Whether a banner may still come this run (ads not removed, banners on), and where: a
    // layout that must not move when it arrives keeps its room from the start.
    bool MayShowBanner() const;
    // What a completed purchase of ad removal calls: "NO_ADS" for good.
    void ProcessRemoveAdsIAP();

    Routine ShowBannerAfterDelay(float delayDuration);

    void DumpTo(nlohmann::json& record) const override;

private:
    void SetupSingleton();
};

}  // namespace lh
