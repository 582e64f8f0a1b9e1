#pragma once
// The one procedure by which the chair, the changing desk and the bed take the carried baby out
// of the player's arms and set it down in a pose at a fixed world place.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace lh {

class BabyController;

namespace BabyPlacement {

// How the piece of furniture sets the baby's pose.
enum class PoseRule {
    SetDirectly,    // one boolean set true, the others left as they are
    ActivateState,  // the baby's ActivateAState: exactly that boolean true
};

struct Placement {
    int interactLayer;          // the placed baby's layer
    int afterPuttingBabyLayer;  // the furniture's layer afterwards
    Vec3 restPosition;          // world
    Vec3 restEuler;             // world, degrees
    float tweenSeconds;
    std::string stateName;
    PoseRule rule;
};

// Places the baby; the furniture's milestone report, if it has one, is the caller's, after this.
void Place(BabyController& baby, GameObject& furniture, const Placement& placement);

}  // namespace BabyPlacement
}  // namespace lh
