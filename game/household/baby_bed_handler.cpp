#include "game/household/baby_bed_handler.h"

#include "game/household/baby_placement.h"
#include "game/story/milestones.h"

namespace lh {

namespace {
constexpr float kPlaceTweenSeconds = 0.05f;
}  // namespace

void BabyBedHandler::PutTheBabyInBed(BabyController& baby) {
    BabyPlacement::Place(baby, gameObject(),
                         {interactLayer, afterPuttingBabyLayer, restPosition, restEuler,
                          kPlaceTweenSeconds, "SleepOnBed", BabyPlacement::PoseRule::SetDirectly});
    ReportMilestone();
}

void BabyBedHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1:
            // Level one's first bedtime, then the second one after the baby was found again.
            if (useCount == 1) {
                useCount = 2;
                Milestones::Send(2, 0);
            } else {
                Milestones::Send(5, 0);
            }
            break;
        case 2: Milestones::Send(2, 0); break;
        default: break;  // level three's bed is no checklist step
    }
}

}  // namespace lh
