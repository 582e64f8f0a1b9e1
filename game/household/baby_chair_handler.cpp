#include "game/household/baby_chair_handler.h"

#include "game/household/baby_placement.h"

namespace lh {

namespace {
constexpr float kPlaceTweenSeconds = 0.15f;
}  // namespace

void BabyChairHandler::PutDownTheBaby(BabyController& baby) {
    BabyPlacement::Place(baby, gameObject(),
                         {interactLayer, afterPuttingBabyLayer, restPosition, restEuler,
                          kPlaceTweenSeconds, "SitOnTable", BabyPlacement::PoseRule::SetDirectly});
    // The chair reports nothing in any level.
}

}  // namespace lh
