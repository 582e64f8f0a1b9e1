/*
 * Looks up the stored switch from Start and again on each Update; once it is set, deactivates the
 * live companions, then its own object.
 */
#include "game/services/ads/remove_ads_btn_activator.h"

#include "game/services/ads/remove_ads_iap.h"

namespace lh {

void RemoveAdsBtnActivator::Start() { Update(); }

void RemoveAdsBtnActivator::Update() {
    if (!RemoveAdsIAP::ADS_REMOVED()) return;
    for (const auto& companion : companions)
        if (GameObject* o = companion.get()) o->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace lh
