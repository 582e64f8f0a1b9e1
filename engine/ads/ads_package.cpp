#include "engine/ads/ads_package.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/ads/ads_overlay_view.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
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

const char* ByName(AdsPackage::CloseBy by) {
    return by == AdsPackage::CloseBy::Auto ? "auto" : "button";
}

}  // namespace

AdsPackage& AdsPackage::Instance() { return ScopedState<AdsPackage>::Current(); }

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
    RefreshView();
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
    RefreshView();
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
    RefreshView();
}

void AdsPackage::HideBanner() {
    TraceOp("banner_hide");
    bannerRequested_ = false;
    bannerShown_ = false;
    RefreshView();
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
    interstitialClosed_ = std::move(closed);
    OpenOverlay(Overlay::Interstitial);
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
    rewardedDone_ = std::move(done);
    OpenOverlay(Overlay::Rewarded);
}

void AdsPackage::OpenOverlay(Overlay kind) {
    overlay_ = kind;
    overlayShownAt_ = Now();
    overlayShownFrame_ = world_ ? world_->frameCount() : 0;
    Hold(true);
    RefreshView();
}

double AdsPackage::overlayCountdown() const {
    double length = 0;
    if (overlay_ == Overlay::Interstitial) length = kCloseButtonDelaySeconds;
    if (overlay_ == Overlay::Rewarded) length = kRewardedSeconds;
    const double left = overlayShownAt_ + length - Now();
    return left > 0 ? left : 0;
}

bool AdsPackage::closeButtonShown() const {
    if (overlay_ == Overlay::Rewarded) return true;
    return overlay_ == Overlay::Interstitial && overlayCountdown() <= 0;
}

void AdsPackage::CloseOverlay() {
    if (!closeButtonShown()) return;
    FinishOverlay(CloseBy::Button);
}

void AdsPackage::FinishOverlay(CloseBy by) {
    const Overlay kind = overlay_;
    // A rewarded video closed before its end forfeits the reward.
    const bool completed = kind == Overlay::Rewarded && overlayCountdown() <= 0;
    overlay_ = Overlay::None;
    Hold(false);
    RefreshView();
    // The next ad of the same kind starts loading once this one is gone.
    if (kind == Overlay::Interstitial) {
        interstitialLoadsAt_ = Now() + kLoadSeconds;
        auto closed = std::exchange(interstitialClosed_, nullptr);
        TraceOp("interstitial_closed", {{"shown", true}, {"by", ByName(by)}});
        if (closed) closed();
    } else if (kind == Overlay::Rewarded) {
        rewardedLoadsAt_ = Now() + kLoadSeconds;
        auto done = std::exchange(rewardedDone_, nullptr);
        TraceOp("rewarded_done", {{"completed", completed}, {"by", ByName(by)}});
        if (done) done(completed, completed ? "watched" : "closed before the end");
    }
}

void AdsPackage::Hold(bool held) {
    if (held) {
        if (world_) world_->HoldTime(kHolder);
        Audio::Pause(kHolder);
    } else {
        if (world_) world_->ReleaseTime(kHolder);
        Audio::Resume(kHolder);
    }
    // Back still comes through: the card on top answers it (AdsOverlayView), the game does not.
    Input::Block(kHolder, held, kBackButton);
}

void AdsPackage::RefreshView() {
    if (!world_) return;
    AdsOverlayView* view = view_.get();
    if (!view) {
        // The package draws its own screens; they outlive scene changes like the package.
        view = &AdsOverlayView::Create(*world_);
        view_ = HandleOf(view);
    }
    view->Refresh(*this);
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
    if (overlay_ != Overlay::None && autoClose_ && world.frameCount() > overlayShownFrame_ &&
        now - overlayShownAt_ >= *autoClose_ - 1e-9)
        FinishOverlay(CloseBy::Auto);
    // A player on keys or a pad closes the card with the key that uses things, as a focused
    // close button would; a press of the frame that opened it does not count.
    if (overlay_ != Overlay::None && world.frameCount() > overlayShownFrame_ &&
        (Input::PressedBy(kInteractButton, InputSource::Keyboard) ||
         Input::PressedBy(kInteractButton, InputSource::Gamepad)))
        CloseOverlay();
    RefreshView();
}

void AdsPackage::DetachFrom(World& world) {
    if (&world != world_) return;
    // The callbacks belong to objects of that world; they must not run after it.
    world_ = nullptr;
    if (overlay_ != Overlay::None) Hold(false);
    view_ = {};
    overlay_ = Overlay::None;
    interstitialClosed_ = nullptr;
    rewardedDone_ = nullptr;
    interstitialReady_ = rewardedReady_ = false;
    interstitialLoadsAt_ = rewardedLoadsAt_ = -1;
}

void AdsPackage::ReleaseHolds() {
    if (overlay_ == Overlay::None) return;
    Hold(false);
    overlay_ = Overlay::None;
}

}  // namespace lh
