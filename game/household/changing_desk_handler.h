#pragma once
// The changing desk: takes the carried baby, lays it on its back and reports the placement.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class BabyController;

class ChangingDeskHandler : public Component {
public:
    int interactLayer = kInteractLayer;
    int afterPuttingBabyLayer = kOutOfReachLayer;
    Vec3 restPosition{-4.675f, 1.084f, -1.35f};
    Vec3 restEuler{-85, 90, 0};

    void PutBabyOnChangingDesk(BabyController& baby);

private:
};

}  // namespace lh
