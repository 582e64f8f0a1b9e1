#include "game/player/interact.h"

#include "game/services/ads/ads_controller.h"

namespace lh {

void Interact::DeactivateDropButton() {
    isHoldingItem = false;
    isCarryingBaby = false;
    heldObject.reset();
    heldItemKind.clear();
    if (dropItemButton) dropItemButton->SetActive(false);
}

void Interact::DeactivateStandUpButton() {
    if (watchingTVButton) watchingTVButton->SetActive(false);
}

void Interact::ShowAdsOnInteract() { AdsController::instance->ShowInterstitialsAds(); }

}  // namespace lh
