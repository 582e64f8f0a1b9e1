#include "engine/ads/ads_package.h"

#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"

namespace lh {

namespace {

// Ticks the package once a frame, after the routines, so its callbacks run on the main thread
// at a point where game code may do anything it does in Update.
class AdsFrameHook : public WorldSystem {
public:
    World* world = nullptr;
    ~AdsFrameHook() override {
        if (world) AdsPackage::Instance().DetachFrom(*world);
    }
    void OnLateTick(World& w, float) override { AdsPackage::Instance().Tick(w); }
};

void TraceOp(const char* op, nlohmann::json fields = nlohmann::json::object()) {
    fields["op"] = op;
    Trace::Emit("ads", std::move(fields));
}

}  // namespace

AdsPackage& AdsPackage::Instance() {
    static AdsPackage package;
    return package;
}

bool AdsPackage::adsRemoved() const { return Settings::GetInt(kRemoveAdsKey, 0) != 0; }

double AdsPackage::Now() const { return world_ ? world_->runClock() : 0.0; }

void AdsPackage::SetUserConsent(bool consent) {
    TraceOp("consent", {{"value", consent}});
    Settings::SetInt(kConsentKey, consent ? 1 : 2);
}

void AdsPackage::RemoveAds(bool remove) {
    TraceOp("remove_ads", {{"value", remove}});
    Settings::SetInt(kRemoveAdsKey, remove ? 1 : 0);
    if (remove) {
        bannerRequested_ = false;
        bannerShown_ = false;
    }
}

void AdsPackage::Initialize() {
    TraceOp("init");
    if (initialized_ && world_) return;
    World* world = World::currentOrNull();
    if (!world) {
        Log::Line("ads: Initialize called with no world running; no ad will load");
        return;
    }
    initialized_ = true;
    world_ = world;
    world->GetOrAddSystem<AdsFrameHook>().world = world;
    interstitialReady_ = false;
    rewardedReady_ = false;
    interstitialLoadsAt_ = Now() + kLoadSeconds;
    rewardedLoadsAt_ = Now() + kLoadSeconds;
    if (bannerRequested_ && !adsRemoved()) bannerShown_ = true;
}

void AdsPackage::ShowBanner(AdsBannerPosition position, AdsBannerType type) {
    bannerPosition_ = position;
    bannerType_ = type;
    const bool removed = adsRemoved();
    bannerRequested_ = !removed;
    bannerShown_ = initialized_ && !removed;
    TraceOp("banner_show", {{"position", static_cast<int>(position)},
                            {"type", static_cast<int>(type)},
                            {"shown", bannerShown_}});
}

void AdsPackage::HideBanner() {
    TraceOp("banner_hide");
    bannerRequested_ = false;
    bannerShown_ = false;
}

bool AdsPackage::IsInterstitialAvailable() const {
    return initialized_ && interstitialReady_ && overlay_ == Overlay::None && !adsRemoved();
}

bool AdsPackage::IsRewardedVideoAvailable() const {
    return initialized_ && rewardedReady_ && overlay_ == Overlay::None;
}

void AdsPackage::ShowInterstitial(std::function<void()> closed) {
    const bool available = IsInterstitialAvailable();
    TraceOp("interstitial_show", {{"available", available}});
    if (!available) {
        // Nothing to show: the request ends at once, so a caller waiting on it never hangs.
        TraceOp("interstitial_closed", {{"shown", false}});
        if (closed) closed();
        return;
    }
    interstitialReady_ = false;
    overlay_ = Overlay::Interstitial;
    overlayEndsAt_ = Now() + kInterstitialSeconds;
    interstitialClosed_ = std::move(closed);
}

void AdsPackage::ShowRewardedVideo(std::function<void(bool, std::string)> done) {
    const bool available = IsRewardedVideoAvailable();
    TraceOp("rewarded_show", {{"available", available}});
    if (!available) {
        TraceOp("rewarded_done", {{"completed", false}});
        if (done) done(false, "no rewarded video loaded");
        return;
    }
    rewardedReady_ = false;
    overlay_ = Overlay::Rewarded;
    overlayEndsAt_ = Now() + kRewardedSeconds;
    rewardedDone_ = std::move(done);
}

double AdsPackage::overlayCountdown() const {
    if (overlay_ == Overlay::None) return 0;
    const double left = overlayEndsAt_ - Now();
    return left > 0 ? left : 0;
}

void AdsPackage::CloseOverlay() {
    if (overlay_ == Overlay::None) return;
    // Closing a rewarded video before its end forfeits the reward.
    FinishOverlay(Now() >= overlayEndsAt_);
}

void AdsPackage::FinishOverlay(bool completed) {
    const Overlay kind = overlay_;
    overlay_ = Overlay::None;
    // The next ad of the same kind starts loading once this one is gone.
    if (kind == Overlay::Interstitial) {
        interstitialLoadsAt_ = Now() + kLoadSeconds;
        auto closed = std::exchange(interstitialClosed_, nullptr);
        TraceOp("interstitial_closed", {{"shown", true}});
        if (closed) closed();
    } else if (kind == Overlay::Rewarded) {
        rewardedLoadsAt_ = Now() + kLoadSeconds;
        auto done = std::exchange(rewardedDone_, nullptr);
        TraceOp("rewarded_done", {{"completed", completed}});
        if (done) done(completed, completed ? "watched" : "closed before the end");
    }
}

void AdsPackage::Tick(World& world) {
    if (&world != world_) return;
    const double now = Now();
    if (interstitialLoadsAt_ >= 0 && now >= interstitialLoadsAt_) {
        interstitialLoadsAt_ = -1;
        interstitialReady_ = true;
    }
    if (rewardedLoadsAt_ >= 0 && now >= rewardedLoadsAt_) {
        rewardedLoadsAt_ = -1;
        rewardedReady_ = true;
    }
    if (overlay_ != Overlay::None && now >= overlayEndsAt_) FinishOverlay(true);
}

void AdsPackage::DetachFrom(World& world) {
    if (&world != world_) return;
    // The callbacks belong to objects of that world; they must not run after it.
    world_ = nullptr;
    overlay_ = Overlay::None;
    interstitialClosed_ = nullptr;
    rewardedDone_ = nullptr;
    interstitialReady_ = rewardedReady_ = false;
    interstitialLoadsAt_ = rewardedLoadsAt_ = -1;
}

void AdsPackage::ResetForTests() { *this = AdsPackage(); }

}  // namespace lh
