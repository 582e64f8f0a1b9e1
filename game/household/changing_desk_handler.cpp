/*
 * Lays the carried baby on the desk through the shared placement, then reports the deed.
 */
#include "game/household/changing_desk_handler.h"

#include "game/household/baby_placement.h"
#include "game/deeds/deeds.h"

namespace lh {

namespace {
constexpr float kPlaceTweenSeconds = 0.1f;
}  // namespace

void ChangingDeskHandler::PutBabyOnChangingDesk(BabyController& baby) {
    // Unlike the cot and chair, this uses ActivateState, so other pose booleans do not stay set.
    BabyPlacement::Place(
        baby, gameObject(),
        {interactLayer, afterPuttingBabyLayer, restPosition, restEuler, kPlaceTweenSeconds,
         "LayOnChangeDesk", BabyPlacement::PoseRule::ActivateState});
    DeedInbox::Report(gameObject(), Deed::LaidBabyOnDesk);
}

}  // namespace lh
