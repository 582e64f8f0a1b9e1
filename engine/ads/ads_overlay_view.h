#pragma once
// What the ads stand-in puts on screen, drawn like real test ads and marked "Test ad":
//   "AdBanner"        a full-width strip at the bottom (or top) of the safe area; while it shows,
//                     every other canvas keeps that room clear (ScreenReservation), so the touch
//                     controls move up and never lie under it;
//   "AdInterstitial"  a full-screen card;
//   "AdRewarded"      a full-screen card with a countdown to the reward;
//   "AdCloseButton"   the close button over either card, when the package lets it show.
// The full-screen cards swallow every pointer. The view lives on its own canvas "AdsCanvas",
// above every other, kept across scene changes; AdsPackage creates it and calls Refresh.
#include "engine/core/component.h"

namespace lh {

class AdsPackage;
class GameObject;
class RectTransform;
class Text;
class World;

class AdsOverlayView : public Component {
public:
    static constexpr int kCanvasOrder = 1000;
    static constexpr float kBannerHeight = 64.0f;  // layout units
    static constexpr float kBannerGap = 8.0f;      // kept clear between the banner and the game
    // The room a shown banner reserves at its edge (ScreenReservation), layout units.
    static constexpr float kBannerRoom = kBannerHeight + kBannerGap;

    // Builds the canvas with everything hidden.
    static AdsOverlayView& Create(World& world);

    // Shows, hides and updates the pieces to match the package's state.
    void Refresh(const AdsPackage& package);

private:
    void Build();
    void PlaceBanner(const AdsPackage& package);

    GameObject* banner_ = nullptr;
    GameObject* interstitial_ = nullptr;
    GameObject* rewarded_ = nullptr;
    GameObject* closeButton_ = nullptr;
    Text* interstitialLine_ = nullptr;  // how to close it, for the input in use
    Text* countdown_ = nullptr;
    RectTransform* progress_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace lh
