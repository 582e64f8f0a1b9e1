/*
 * Drives level one from a table of milestones, each row tying a step, group and action to
 * checklist changes and door locks. The constructor fills the table, and Start then sets the first
 * highlight and locks, so the rows work from that state. Steps 10 and 11 have no row, so no
 * milestone is matched there.
 */
#include "game/levels/level_one_manager.h"

#include "game/levels/door_locks.h"
#include "game/levels/level_flow.h"
#include "game/levels/level_dump.h"

namespace lh {

Handle<LevelOneManager> LevelOneManager::instance;

LevelOneManager::LevelOneManager() {
    // The rows outlive this constructor and refer to this object's own checklist_ and this, so the
    // component must stay at its address.
    auto& c = checklist_;
    table_.Add({1, 0, 0, [this, &c] { c.AdvanceTaskLine(0, 0); SetLocked(changingRoomSCRP, false); }});
    table_.Add({2, 0, 1, [&c] { c.CloseTaskGroup(0, {0, 1}, 1); }});
    table_.Add({3, 1, 0, [&c] { c.AdvanceTaskLine(1, 0); }});
    table_.Add({4, 1, 1, [&c] { c.AdvanceTaskLine(1, 1); }});
    table_.Add({5, 1, 2, [this, &c] { c.CloseTaskGroup(1, {0, 1, 2}, 2); SetLocked(bedroomSCRP, false); }});
    table_.Add({6, 2, 0, [&c] { c.AdvanceTaskLine(2, 0); }});
    table_.Add({7, 2, 1, [&c] { c.AdvanceTaskLine(2, 1); }});
    table_.Add({8, 2, 2, [this, &c] { c.CloseTaskGroup(2, {0, 1, 2}, 3); SetLocked(bedroomSCRP, true); }});
    // Group 4 has no lines: closing group 3 highlights group 4 itself.
    table_.Add({9, 3, 0, [&c] { c.CloseTaskGroup(3, {0}, 4); }});
    table_.Add({12, 5, 0, [&c] { c.AdvanceTaskLine(5, 0); }});
    table_.Add({13, 5, 1, [&c] { c.AdvanceTaskLine(5, 1); }});
    table_.Add({14, 5, 2, [this, &c] { c.CloseTaskGroup(5, {0, 1, 2}, 6); SetLocked(bedroomSCRP, true); }});
}

void LevelOneManager::Start() {
    // A manager that is still alive keeps the instance; a later one does not replace it.
    if (!instance.alive()) instance = HandleTo(this);
    gameObject().world().GetOrAddSystem<LevelDump>();
    checklist_.HighlightTaskLine(0, 0);
    SetLocked(bedroomSCRP, true);
    SetLocked(changingRoomSCRP, true);
    StartCoroutine(ShowInstructionsAfterDelay(LevelFlow::kInstructionsDelaySeconds));
}

Routine LevelOneManager::ShowInstructionsAfterDelay(float delay) {
    return LevelFlow::ShowInstructionsAfterDelay(introPanel, instructionsPanel, delay);
}

void LevelOneManager::OnPauseBtnClicked(int resume) { LevelFlow::OnPauseBtnClicked(resume, pausePanel); }

void LevelOneManager::TriggerLevelONEWin() {
    LevelFlow::ShowWinAndAskForReview(levelWinPanel);
    // The load waits in a coroutine, so this call returns while the win panel is showing.
    StartCoroutine(LoadNextLevelAfterWin());
}

Routine LevelOneManager::LoadNextLevelAfterWin() { return LevelFlow::LoadNextLevelAfterWin(2, "Scene2"); }

}  // namespace lh
