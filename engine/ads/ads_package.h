#pragma once
// The ads package: the platform service that serves banners, interstitials and rewarded videos.
// This build carries a stand-in that behaves like a mediation package seen from the game (ads
// load, show as full-screen overlays, close, reload) without any ad network behind it, and draws
// what test ads look like (AdsOverlayView). The game reaches it only through AdsController.
//
// While an interstitial or a rewarded video covers the screen, game time is held, sound is
// paused and the game sees no input, as when a real package's ad takes over the screen; the
// player closes it with its close button ("AdCloseButton"), shown at once as on a test ad,
// with Back, or with the interact key or pad button (E, Space, A). A rewarded video counts as watched
// when it is closed after kRewardedSeconds. SetAutoClose closes overlays by themselves (QA).
//
// Clock: loading and the overlays count the world's run clock (unscaled frame time), as a real
// package would count wall time: they go on while the game is paused, and a test or --fast run
// that drives the frames drives them too. The package is ticked by a frame hook that
// Initialize() installs in the current world; callbacks run on the main thread, in the frame's
// late phase.
//
// Every call and callback is traced as an "ads" event with an "op" field.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scoped_state.h"

namespace lh {

class AdsOverlayView;
class World;

// Where a banner sits on the screen.
enum class AdsBannerPosition { TOP = 0, BOTTOM = 1 };
// The package's banner types; the game always asks for SmartBanner.
enum class AdsBannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

class AdsPackage {
public:
    // What covers the screen right now.
    enum class Overlay { None, Interstitial, Rewarded };

    static constexpr const char* kConsentKey = "UserConsent";  // 1 consent, 2 refused
    static constexpr const char* kRemoveAdsKey = "RemoveAds";  // 1 removed, 0 allowed
    // How an overlay was closed, as the trace's "by" says it.
    enum class CloseBy { Button, Auto };

    static constexpr double kLoadSeconds = 3.0;  // an ad "loads" this long
    // How long an interstitial's close button waits: a test ad's shows at once.
    static constexpr double kCloseButtonDelaySeconds = 0.0;
    static constexpr double kRewardedSeconds = 5.0;  // the video's length
    // The name under which the package holds game time, sound and input.
    static constexpr const char* kHolder = "ads";
    // The one input a shown card lets through and answers itself: Back closes it once its
    // close button shows.
    static constexpr const char* kBackButton = "Back";
    // Pressed on a key or a pad, the interact button closes a card too (the game never sees it).
    static constexpr const char* kInteractButton = "Jump";

    static AdsPackage& Instance();

    // --- what the game calls ---
    // Stores the consent under "UserConsent" (1 true, 2 false).
    void SetUserConsent(bool consent);
    // Stores "RemoveAds" (1 true, 0 false). While it is non-zero no interstitial is available
    // and no banner shows (a shown one is hidden); rewarded videos are not affected.
    void RemoveAds(bool remove);
    // Starts the package: interstitial and rewarded video begin to load. Later calls do nothing
    // (unless the world that ticked the package has gone, then loading starts afresh).
    void Initialize();
    // Shows the banner (kept until HideBanner). Before Initialize the request is remembered and
    // served when the package starts; with ads removed nothing shows.
    void ShowBanner(AdsBannerPosition position, AdsBannerType type);
    void HideBanner();
    bool IsInterstitialAvailable() const;
    // Opens the interstitial overlay; `closed` (may be empty) runs when it closes. With nothing
    // loaded the request fails at once and `closed` runs at once.
    void ShowInterstitial(std::function<void()> closed);
    bool IsRewardedVideoAvailable() const;
    // Plays a rewarded video; `done(completed, text)` runs when it ends, completed true when it
    // was watched to the end. With nothing loaded, `done(false, reason)` runs at once.
    void ShowRewardedVideo(std::function<void(bool, std::string)> done);

    // --- what the UI reads and calls ---
    bool initialized() const { return initialized_; }
    bool bannerShown() const { return bannerShown_; }
    AdsBannerPosition bannerPosition() const { return bannerPosition_; }
    AdsBannerType bannerType() const { return bannerType_; }
    Overlay overlay() const { return overlay_; }
    // Seconds left: until an interstitial's close button shows, or until a rewarded video has
    // run to its end; 0 with no overlay.
    double overlayCountdown() const;
    // Whether the overlay's close button shows now.
    bool closeButtonShown() const;
    // The player pressed the overlay's close button: an interstitial closes; a rewarded video
    // closed before its end counts as not completed. Ignored while no close button shows.
    void CloseOverlay();

    // --- QA ---
    // Closes a shown overlay by itself once it has been up `seconds` of run clock (0: on the
    // next frame), as a tap on its close button would; traced with "by": "auto". Empty: off.
    void SetAutoClose(std::optional<double> seconds) { autoClose_ = seconds; }

    // --- frame hook and tests ---
    // Advances loading and the overlay; called once a frame by the hook in `world`.
    void Tick(World& world);
    // The world that ticked the package is going away: its callbacks and timers go with it.
    void DetachFrom(World& world);
    // A shown overlay lets go of the sound, game time and input it holds; nothing shows after.
    // The app's context calls it as it ends, so no hold outlives the run or the test.
    void ReleaseHolds();

private:
    // Each context has a package of its own (AppContext), as a fresh process would.
    friend class ScopedState<AdsPackage>;
    AdsPackage() = default;
    bool adsRemoved() const;
    double Now() const;
    void OpenOverlay(Overlay kind);
    void FinishOverlay(CloseBy by);
    void Hold(bool held);
    void RefreshView();

    bool initialized_ = false;
    World* world_ = nullptr;  // the world whose frames tick the package
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    double interstitialLoadsAt_ = -1;  // < 0: not loading
    double rewardedLoadsAt_ = -1;

    bool bannerRequested_ = false;
    bool bannerShown_ = false;
    AdsBannerPosition bannerPosition_ = AdsBannerPosition::BOTTOM;
    AdsBannerType bannerType_ = AdsBannerType::SmartBanner;

    Overlay overlay_ = Overlay::None;
    double overlayShownAt_ = 0;  // run clock
    long overlayShownFrame_ = 0;
    std::optional<double> autoClose_;
    Handle<AdsOverlayView> view_;
    std::function<void()> interstitialClosed_;
    std::function<void(bool, std::string)> rewardedDone_;
};

}  // namespace lh
