#include "game/story/milestones.h"

#include "game/story/level_script.h"
#include "game/story/milestone_table.h"
#include "game/player/player_controller.h"

namespace lh::Milestones {

namespace {

// A report that found no script is traced too, so QA can see it was sent.
void Deliver(LevelScript* script, int group, int action) {
    if (script)
        script->ValidateMilestone(group, action);
    else
        TraceMilestone(LevelNumber(), group, action, std::nullopt, false);
}

}  // namespace

int LevelNumber() {
    PlayerController* player = PlayerController::instance.get();
    return player ? player->levelNumber : 0;
}

void Send(int group, int action) { Deliver(LevelScript::Running(), group, action); }

void SendViaLevelManager(int group, int action) {
    if (LevelNumber() != 3) return Send(group, action);
    LevelScript* script = LevelScript::OnLevelManager();
    Deliver(script && script->levelNumber() == 3 ? script : nullptr, group, action);
}

}  // namespace lh::Milestones
