/*
 * Passes the carried baby to the shared placement with the cot's own layers and rest pose, then
 * reports the deed against the cot's object.
 */
#include "game/household/baby_bed_handler.h"

#include "game/household/baby_placement.h"
#include "game/deeds/deeds.h"

namespace lh {

namespace {
constexpr float kPlaceTweenSeconds = 0.05f;
}  // namespace

void BabyBedHandler::PutTheBabyInBed(BabyController& baby) {
    BabyPlacement::Place(baby, gameObject(),
                         {interactLayer, afterPuttingBabyLayer, restPosition, restEuler,
                          kPlaceTweenSeconds, "SleepOnBed", BabyPlacement::PoseRule::SetDirectly});
    DeedInbox::Report(gameObject(), Deed::PutBabyInBed);
}

}  // namespace lh
