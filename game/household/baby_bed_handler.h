#pragma once
// The cot: takes the carried baby, lays it down to sleep and reports the placement.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class BabyController;

class BabyBedHandler : public Component {
public:
    int interactLayer = kInteractLayer;
    int afterPuttingBabyLayer = kOutOfReachLayer;
    Vec3 restPosition{-5.6f, 3.05f, 0.765f};
    Vec3 restEuler{-85, 0, 0};

    void PutTheBabyInBed(BabyController& baby);

private:
};

}  // namespace lh
