/*
 * Scripts level two as a table of eleven steps. The constructor fills the table, and Start
 * prepares the doors, the checklist and the instructions. From then on progress comes in through
 * ValidateMilestone, which runs a row's effect only when its group, action and step all match. The
 * last row leads to the win, whose panel is shown before a coroutine moves on to the next level.
 */
#include "game/levels/level_two_manager.h"

#include "game/levels/door_locks.h"
#include "game/levels/level_dump.h"
#include "game/levels/level_flow.h"

namespace lh {

Handle<LevelTwoManager> LevelTwoManager::instance;

LevelTwoManager::LevelTwoManager() {
    auto& c = checklist_;
    // Rows begin with step, group and action. The effects hold references to this object's own
    // checklist, so the manager must stay at one address once built.
    table_.Add({1, 0, 0, [&c] { c.AdvanceTaskLine(0, 0); }});
    // Start locked the changing room and this step opens it; the bedroom, locked there too, is
    // left alone by every row.
    table_.Add({2, 0, 1, [this, &c] {
                    c.AdvanceTaskLine(0, 1);
                    SetLocked(kitchenDoorSCRP, false);
                    SetLocked(changingRoomSCRP, false);
                }});
    table_.Add({3, 0, 2, [&c] { c.CloseTaskGroup(0, {0, 1, 2}, 1); }});
    table_.Add({4, 1, 0, [&c] { c.AdvanceTaskLine(1, 0); }});
    table_.Add({5, 1, 1, [&c] { c.AdvanceTaskLine(1, 1); }});
    table_.Add({6, 1, 2, [&c] { c.AdvanceTaskLine(1, 2); }});
    table_.Add({7, 1, 3, [&c] { c.CloseTaskGroup(1, {0, 1, 2, 3}, 2); }});
    table_.Add({8, 2, 0, [&c] { c.AdvanceTaskLine(2, 0); }});
    table_.Add({9, 2, 1, [&c] { c.AdvanceTaskLine(2, 1); }});
    table_.Add({10, 2, 2, [&c] { c.CloseTaskGroup(2, {0, 1, 2}, 3); }});
    // The last row keeps the counter and acts again on a repeated report.
    table_.Add({11, 3, 0,
                [this, &c] {
                    c.HideTaskLine(3, 0);
                    c.CompleteTaskGroup(3);
                    TriggerLevelTwoWin();
                },
                false});
}

void LevelTwoManager::Start() {
    // The first live manager keeps the slot; a later one takes it only once that one is gone.
    if (!instance.alive()) instance = HandleTo(this);
    gameObject().world().GetOrAddSystem<LevelDump>();
    checklist_.HighlightTaskLine(0, 0);
    SetLocked(bedroomSCRP, true);
    SetLocked(changingRoomSCRP, true);
    StartCoroutine(ShowInstructionsAfterDelay(LevelFlow::kInstructionsDelaySeconds));
}

Routine LevelTwoManager::ShowInstructionsAfterDelay(float delay) {
    return LevelFlow::ShowInstructionsAfterDelay(introPanel, instructionsPanel, delay);
}

void LevelTwoManager::OnPauseBtnClicked(int resume) { LevelFlow::OnPauseBtnClicked(resume, pausePanel); }

void LevelTwoManager::TriggerLevelTwoWin() {
    LevelFlow::ShowWinAndAskForReview(levelWinPanel);
    StartCoroutine(LoadNextLevelAfterWin());
}

Routine LevelTwoManager::LoadNextLevelAfterWin() { return LevelFlow::LoadNextLevelAfterWin(3, "Scene3"); }

}  // namespace lh
