/*
 * Routes a milestone report to the script of the level being played. The player singleton supplies
 * the level number and, for levels one and two, the object that carries the script, while Send
 * reaches level three through its own instance. A report either ends in a script's
 * ValidateMilestone or is traced as not accepted.
 */
#include "game/levels/milestones.h"

#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/levels/level_two_manager.h"
#include "game/levels/milestone_table.h"
#include "game/player/player_controller.h"

namespace lh::Milestones {

namespace {

template <class Script>
Script* OnLevelManager() {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return nullptr;
    GameObject* manager = player->levelManager.get();
    return manager ? manager->GetComponent<Script>() : nullptr;
}

// A report that found no script is traced too, so QA can see it was sent.
void Dropped(int level, int group, int action) {
    TraceMilestone(level, group, action, std::nullopt, false);
}

template <class Script>
void Deliver(Script* script, int level, int group, int action) {
    if (script) script->ValidateMilestone(group, action);
    else Dropped(level, group, action);
}

}  // namespace

// Without a player the level is 0, which matches no script, so Send drops the report.
int LevelNumber() {
    PlayerController* player = PlayerController::instance.get();
    return player ? player->levelNumber : 0;
}

LevelOneManager* LevelOne() { return LevelNumber() == 1 ? OnLevelManager<LevelOneManager>() : nullptr; }
LevelTwoManager* LevelTwo() { return LevelNumber() == 2 ? OnLevelManager<LevelTwoManager>() : nullptr; }
LevelThreeManager* LevelThree() {
    return LevelNumber() == 3 ? LevelThreeManager::instance.get() : nullptr;
}

void Send(int group, int action) {
    const int level = LevelNumber();
    switch (level) {
        case 1: Deliver(LevelOne(), level, group, action); break;
        case 2: Deliver(LevelTwo(), level, group, action); break;
        case 3: Deliver(LevelThree(), level, group, action); break;
        default: Dropped(level, group, action); break;
    }
}

// Differs from Send only on level three, where the script is looked up on the player's
// levelManager object instead of through LevelThreeManager::instance.
void SendViaLevelManager(int group, int action) {
    if (LevelNumber() == 3) Deliver(OnLevelManager<LevelThreeManager>(), 3, group, action);
    else Send(group, action);
}

}  // namespace lh::Milestones
