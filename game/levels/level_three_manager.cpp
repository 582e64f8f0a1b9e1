/*
 * Drives level three from a table of milestones that change the checklist, door locks, sounds and
 * the baby. Start locks three doors; the rows then unlock the bedroom at step 1, and at step 4
 * unlock the kitchen and lock the bedroom again. Steps 5, 6, 9, 11 and 12 have no row, so
 * milestones do not carry the script through them. The ending is accepted only at kEndStep.
 */
#include "game/levels/level_three_manager.h"

#include "engine/audio/audio.h"
#include "engine/storage/settings.h"
#include "game/baby/baby_controller.h"
#include "game/levels/door_locks.h"
#include "game/levels/level_dump.h"
#include "game/levels/level_flow.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/gp_in_app_reviews_manager.h"

namespace lh {

Handle<LevelThreeManager> LevelThreeManager::instance;

LevelThreeManager::LevelThreeManager() {
    auto& c = checklist_;
    table_.Add({1, 0, 0, [this, &c] {
                    c.CloseTaskGroup(0, {0}, 1);
                    SetLocked(bedroomSCRP, false);
                }});
    table_.Add({2, 1, 0, [&c] {
                    Audio::Stop("BabyIsCrying");
                    Audio::Play("babyLaauughing");
                    c.AdvanceTaskLine(1, 0);
                }});
    table_.Add({3, 1, 1, [&c] { c.AdvanceTaskLine(1, 1); }});
    table_.Add({4, 1, 2, [this, &c] {
                    // Group 1 is hidden and completed piece by piece instead of through
                    // CloseTaskGroup, because the next highlight goes to specialFakeText and not
                    // to a numbered group.
                    c.HideTaskLine(1, 0);
                    c.HideTaskLine(1, 1);
                    c.HideTaskLine(1, 2);
                    c.CompleteTaskGroup(1);
                    if (specialFakeText.alive()) {
                        specialFakeText->gameObject().SetActive(true);
                        Checklist::Highlight(*specialFakeText);
                    }
                    SetLocked(kitchenDoorSCRP, false);
                    SetLocked(bedroomSCRP, true);
                }});
    table_.Add({7, 2, 0, [this, &c] {
                    // Only the baby's pose and texture depend on the handle; the checklist moves
                    // on to group 3 even when the baby is gone.
                    if (babyController.alive()) {
                        babyController->ActivateAState("SitOnTable");
                        babyController->ChangeBabyGirlTexture(0);
                    }
                    c.CloseTaskGroup(2, {0}, 3);
                }});
    table_.Add({8, 3, 0, [&c] {
                    c.AdvanceTaskLine(3, 0);
                    AdsController::instance->HideBanners();
                }});
    // Action 1 ticks line 2: the scary event has already ticked line 1.
    table_.Add({10, 3, 1, [&c] { c.AdvanceTaskLine(3, 2); }});
}

void LevelThreeManager::Start() {
    // Only the first living manager takes the instance, which LevelDump reads to find the running
    // script.
    if (!instance.alive()) instance = HandleTo(this);
    gameObject().world().GetOrAddSystem<LevelDump>();
    checklist_.HighlightTaskLine(0, 0);
    SetLocked(bedroomSCRP, true);
    SetLocked(changingRoomSCRP, true);
    SetLocked(kitchenDoorSCRP, true);
    StartCoroutine(ShowInstructionsAfterDelay(LevelFlow::kInstructionsDelaySeconds));
}

Routine LevelThreeManager::ShowInstructionsAfterDelay(float delay) {
    return LevelFlow::ShowInstructionsAfterDelay(introPanel, instructionsPanel, delay);
}

void LevelThreeManager::OnPauseBtnClicked(int resume) { LevelFlow::OnPauseBtnClicked(resume, pausePanel); }

void LevelThreeManager::TriggerLevelThreeEND() {
    // Calls at any other step are dropped, before the panel, the saved progress or the review
    // prompt is touched.
    if (!table_.AtStep(kEndStep)) return;
    if (levelWinPanel.alive()) levelWinPanel->SetActive(true);
    // Progress is set here and not in the routine, so it does not depend on the wait for the menu
    // running to its end.
    Settings::SetInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
    GPInAppReviewsManager::instance->LaunchFlowOp();
    StartCoroutine(ReturnToMenuAfterEnd());
}

Routine LevelThreeManager::ReturnToMenuAfterEnd() { return LevelFlow::ReturnToMenuAfterEnd(); }

}  // namespace lh
