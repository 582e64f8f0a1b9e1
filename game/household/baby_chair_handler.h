#pragma once
// The baby's high chair at the kitchen table: takes the carried baby and sits it down.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class BabyController;

class BabyChairHandler : public Component {
public:
    int interactLayer = kInteractLayer;            // the placed baby's layer
    int afterPuttingBabyLayer = kOutOfReachLayer;  // this chair's layer once the baby is placed
    Vec3 restPosition{1.87f, 0.441f, 0.105f};
    Vec3 restEuler{0, 0, 0};

    void PutDownTheBaby(BabyController& baby);
};

}  // namespace lh
