/*
 * Builds the banner, both full-screen cards and the close button once, then shows, hides and
 * updates them to follow AdsPackage. Create makes the canvas and Build fills it; Refresh must come
 * after both, because it uses the stored piece pointers unchecked. State flows one way, from the
 * package into Refresh. Input flows back through AdsPackage::CloseOverlay, called by the close
 * button and by Back, and the package decides there whether the card may close.
 */
#include "engine/ads/ads_overlay_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/ads_package.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_reservation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"

namespace lh {

namespace {

// Layout, reference units (1280x720).
constexpr int kBackPriority = 1000;  // above every panel's answer to Back
constexpr Vec2 kBadgeSize{118, 36};
constexpr float kCoverBleed = 96.0f;  // the cards reach past the safe area to the window's edges
constexpr Vec2 kCloseSize{64, 64};
constexpr float kCloseBelowTop = 150.0f;  // the pause button: 88 at 100 %, 132 at 150 %
constexpr Vec2 kTitleSize{900, 80};
constexpr Vec2 kLineSize{900, 40};
constexpr Vec2 kProgressSize{640, 14};

// Test ads read as ads at a glance: plain light surfaces, an amber "Test ad" badge.
constexpr Vec4 kBannerFill{0.97f, 0.97f, 0.95f, 1};
constexpr Vec4 kBadgeFill{1.0f, 0.76f, 0.18f, 1};
constexpr Vec4 kInk{0.12f, 0.13f, 0.16f, 1};
constexpr Vec4 kQuietInk{0.35f, 0.37f, 0.42f, 1};
constexpr Vec4 kInterstitialFill{0.92f, 0.93f, 0.95f, 1};
constexpr Vec4 kVideoFill{0.06f, 0.07f, 0.09f, 1};
constexpr Vec4 kVideoInk{0.95f, 0.95f, 0.97f, 1};
constexpr Vec4 kTrackFill{1, 1, 1, 0.18f};
constexpr Vec4 kCloseFill{0.12f, 0.13f, 0.16f, 0.85f};
constexpr Vec4 kCloseInk{1, 1, 1, 1};

// How the card says it closes, in the words of the input the player uses.
std::string CloseLine() {
    // Touch has no case of its own: it lands in the default with every source not named here, so
    // the fallback wording is the one about tapping.
    switch (Input::lastUsed()) {
        case InputSource::Keyboard:
        case InputSource::Mouse:
            return "A full-screen ad shows here. Press E or Esc (or click \u00d7) to go back.";
        case InputSource::Gamepad: return "A full-screen ad shows here. Press A to go back.";
        default: return "A full-screen ad shows here. Tap \u00d7 to go back to the game.";
    }
}

void AddBadge(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 offset) {
    GameObject& badge = MakeUiPanel(parent, name, anchor, pivot, offset, kBadgeSize, kBadgeFill, 8);
    MakeUiLabel(badge, name + "Label", {0, 0}, {0, 0}, {0, 0}, kBadgeSize, "Test ad", 22, kInk,
                TextAlign::Center, true);
}

}  // namespace

AdsOverlayView& AdsOverlayView::Create(World& world) {
    GameObject& root = world.CreateObject("AdsCanvas");
    world.DontDestroyOnLoad(root);
    root.AddComponentWith<Canvas>([](Canvas& c) {
        c.sortOrder = kCanvasOrder;
        c.avoidsReservedSpace = false;  // the banner is what reserves the room
    });
    // The component has to be attached before Build runs, since Build reaches the canvas through
    // gameObject().
    AdsOverlayView& view = root.AddComponent<AdsOverlayView>();
    view.Build();
    return view;
}

void AdsOverlayView::Build() {
    GameObject& canvas = gameObject();

    // Anchors and pivots run from {0, 0} at the top left to {1, 1} at the bottom right, and
    // offsets grow right and down. The size given here is provisional: PlaceBanner sets width,
    // anchor and pivot again on every Refresh.
    banner_ = &MakeUiPanel(canvas, "AdBanner", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1280, kBannerHeight},
                           kBannerFill, 6);
    banner_->AddComponent<PointerBlocker>();  // a tap on an ad never reaches the game
    AddBadge(*banner_, "AdBannerBadge", {0, 0.5f}, {0, 0.5f}, {14, 0});
    MakeUiLabel(*banner_, "AdBannerText", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {760, 40},
                "This is a test banner ad", 24, kQuietInk);

    interstitial_ = &MakeUiScreenCover(canvas, "AdInterstitial", kInterstitialFill, kCoverBleed);
    // The card's corner lies kCoverBleed outside the safe area, so the badge first makes up that
    // distance: 96 + 24 = 120 units from the card's corner is 24 units inside the safe area.
    AddBadge(*interstitial_, "AdInterstitialBadge", {0, 0}, {0, 0}, Vec2(kCoverBleed + 24));
    MakeUiLabel(*interstitial_, "AdInterstitialTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40},
                kTitleSize, "Test interstitial ad", 58, kInk, TextAlign::Center, true);
    interstitialLine_ = &MakeUiLabel(*interstitial_, "AdInterstitialLine", {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 30}, kLineSize, CloseLine(), 26, kQuietInk);

    rewarded_ = &MakeUiScreenCover(canvas, "AdRewarded", kVideoFill, kCoverBleed);
    AddBadge(*rewarded_, "AdRewardedBadge", {0, 0}, {0, 0}, Vec2(kCoverBleed + 24));
    MakeUiLabel(*rewarded_, "AdRewardedTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, kTitleSize,
                "Test rewarded video", 58, kVideoInk, TextAlign::Center, true);
    // Starts empty; the first Refresh with the rewarded card open writes the text, because
    // shownSeconds_ begins at -1 and so differs from any real count.
    countdown_ = &MakeUiLabel(*rewarded_, "AdRewardCountdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4},
                              kLineSize, "", 30, kVideoInk);
    GameObject& track = MakeUiPanel(*rewarded_, "AdRewardTrack", {0.5f, 0.5f}, {0.5f, 0}, {0, 60},
                                    kProgressSize, kTrackFill, kProgressSize.y / 2);
    // The bar starts at zero width and is pinned to the track's left edge, so Refresh only has to
    // change size.x for it to grow rightwards.
    progress_ = MakeUiPanel(track, "AdRewardProgress", {0, 0}, {0, 0}, {0, 0}, {0, kProgressSize.y},
                            kBadgeFill, kProgressSize.y / 2)
                    .GetComponent<RectTransform>();

    // Top right, below where a level's pause button stands (at its largest controls size): a
    // tap meant for one never lands on the other.
    Button& close = MakeUiTextButton(canvas, "AdCloseButton", {1, 0}, {1, 0},
                                     {-8, kCloseBelowTop}, kCloseSize, "\u00d7", 44, kCloseFill,
                                     kCloseInk);
    // The button hangs on the canvas, not on a card, so one button serves both cards and Refresh
    // toggles it separately. CloseOverlay returns without effect unless closeButtonShown() holds,
    // so a call with no card open does nothing.
    close.AddListener([] { AdsPackage::Instance().CloseOverlay(); });
    closeButton_ = &close.gameObject();

    // Back on a card goes to the card before anything else, and does what its close button does
    // (nothing while the button has not shown yet).
    for (GameObject* card : {interstitial_, rewarded_})
        card->AddComponentWith<BackHandler>([](BackHandler& b) {
            b.priority = kBackPriority;
            b.onBack = [] { AdsPackage::Instance().CloseOverlay(); };
        });

    for (GameObject* o : {banner_, interstitial_, rewarded_, closeButton_}) o->SetActive(false);
}

// Runs on every Refresh, shown or not, so a change in the safe area's width or in the requested
// edge is picked up without a separate notification.
void AdsOverlayView::PlaceBanner(const AdsPackage& package) {
    const bool shown = package.bannerShown();
    const bool top = package.bannerPosition() == AdsBannerPosition::TOP;
    if (banner_->activeSelf() != shown) banner_->SetActive(shown);
    auto* rect = banner_->GetComponent<RectTransform>();
    const float width = GetComponent<Canvas>()->safeRect().size.x;
    // Anchor and pivot take the same value, which keeps the strip flush with its edge: 0 puts its
    // top on the top edge, 1 its bottom on the bottom edge.
    rect->anchor = rect->pivot = {0.5f, top ? 0.0f : 1.0f};
    rect->size = {width, kBannerHeight};
    const float room = shown ? kBannerRoom : 0.0f;
    // Both edges are written each time, so moving the banner also frees the edge it left. A shown
    // bottom banner reserves 0 above and 64 + 8 = 72 below; a hidden one reserves 0 at both.
    ScreenReservation::Set(gameObject().world(), top ? room : 0, top ? 0 : room);
}

void AdsOverlayView::Refresh(const AdsPackage& package) {
    PlaceBanner(package);
    const auto overlay = package.overlay();
    const bool isInterstitial = overlay == AdsPackage::Overlay::Interstitial;
    const bool isRewarded = overlay == AdsPackage::Overlay::Rewarded;
    // The closing hint is chosen only as the card goes from hidden to shown, before it becomes
    // active, so it keeps its wording if the player switches device while the card is up.
    if (interstitial_->activeSelf() != isInterstitial) {
        if (isInterstitial) interstitialLine_->SetText(CloseLine());
        interstitial_->SetActive(isInterstitial);
    }
    if (rewarded_->activeSelf() != isRewarded) rewarded_->SetActive(isRewarded);
    // Checked apart from the cards because the interstitial's button appears later than its card,
    // once the package's countdown has run out.
    if (closeButton_->activeSelf() != package.closeButtonShown())
        closeButton_->SetActive(package.closeButtonShown());
    // overlayCountdown() never goes below zero, so -1 matches no real count and the next rewarded
    // card is sure to write its text, even if it starts on the second the last one ended on.
    if (!isRewarded) {
        shownSeconds_ = -1;
        return;
    }
    const double left = package.overlayCountdown();
    // Rounding up makes 4.2 seconds left read as 5, and 0 is reached only when no time is left.
    // That is the same condition under which FinishOverlay counts the video as completed, so the
    // "Reward earned" text does not appear early.
    const int seconds = static_cast<int>(std::ceil(left));
    // The text is set only when the whole second changes, while the bar below moves on every call.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                        : "Reward earned \u2014 close to collect it");
    }
    // Share of the video already played: with a quarter of the time left it is 0.75, which makes
    // the bar 480 of 640 units wide.
    const double done = 1.0 - left / AdsPackage::kRewardedSeconds;
    progress_->size.x = kProgressSize.x * static_cast<float>(std::clamp(done, 0.0, 1.0));
}

}  // namespace lh
