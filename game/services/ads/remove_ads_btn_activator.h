#pragma once
// Sits on a "Remove ads" entry: hides it (and the objects drawn with it, such as a focus halo)
// once "NO_ADS" is stored, at once after a purchase and from the start of every later run. The
// entry's own click starts the purchase (RemoveAdsIAP::BuyRemoveAds).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace lh {

class RemoveAdsBtnActivator : public Component {
public:
    std::vector<Handle<GameObject>> companions;

    void Start() override;
    void Update() override;
};

}  // namespace lh
