#include "game/household/changing_desk_handler.h"

#include "game/household/baby_placement.h"
#include "game/story/milestones.h"

namespace lh {

namespace {
constexpr float kPlaceTweenSeconds = 0.1f;
}  // namespace

void ChangingDeskHandler::PutBabyOnChangingDesk(BabyController& baby) {
    BabyPlacement::Place(
        baby, gameObject(),
        {interactLayer, afterPuttingBabyLayer, restPosition, restEuler, kPlaceTweenSeconds,
         "LayOnChangeDesk", BabyPlacement::PoseRule::ActivateState});
    ReportMilestone();
}

void ChangingDeskHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1:
        case 2: Milestones::Send(1, 0); break;
        case 3: Milestones::Send(3, 0); break;
        default: break;
    }
}

}  // namespace lh
