#include "game/story/level_script.h"

#include "engine/core/app_events.h"
#include "engine/core/world.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/back_router.h"
#include "game/story/level_dump.h"
#include "game/story/level_flow.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/player/player_controller.h"

namespace lh {

LevelScript* LevelScript::Running() {
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return nullptr;
    switch (player->levelNumber) {
        case 1:
        case 2: {
            LevelScript* script = OnLevelManager();
            return script && script->levelNumber() == player->levelNumber ? script : nullptr;
        }
        case 3: return Instance(3);
        default: return nullptr;
    }
}

LevelScript* LevelScript::Instance(int levelNumber) {
    switch (levelNumber) {
        case 1: return LevelOneManager::instance.get();
        case 2: return LevelTwoManager::instance.get();
        case 3: return LevelThreeManager::instance.get();
        default: return nullptr;
    }
}

LevelScript* LevelScript::OnLevelManager() {
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return nullptr;
    const GameObject* manager = player->levelManager.get();
    return manager ? manager->GetComponent<LevelScript>() : nullptr;
}

void LevelScript::Start() {
    Register();
    LevelDump& dump = gameObject().world().GetOrAddSystem<LevelDump>();
    if (!dump.script.alive()) dump.script = HandleTo<LevelScript>(this);
    checklist_.HighlightTaskLine(0, 0);
    StartLevel();
    focusListener_ = AppEvents::AddListener([self = HandleTo<LevelScript>(this)] {
        if (LevelScript* s = self.get()) s->OnFocusLost();
    });
    StartCoroutine(LevelFlow::ShowInstructionsAfterDelay(introPanel, instructionsPanel,
                                                         LevelFlow::kInstructionsDelaySeconds));
}

LevelScript::~LevelScript() {
    if (focusListener_) AppEvents::RemoveListener(focusListener_);
}

void LevelScript::OnPauseBtnClicked(int resume) {
    LevelFlow::OnPauseBtnClicked(resume, pausePanel);
}

bool LevelScript::paused() const {
    const GameObject* panel = pausePanel.get();
    return panel && panel->activeSelf();
}

void LevelScript::TogglePause() {
    if (!paused()) {
        OnPauseBtnClicked(0);
        return;
    }
    const BackHandler* top = BackRouter::Topmost(gameObject().world());
    if (top && &top->gameObject() != pausePanel.get()) return;
    OnPauseBtnClicked(1);
}

void LevelScript::OnFocusLost() {
    if (!paused()) LevelFlow::PauseWithoutAd(pausePanel);
}

void LevelScript::WinAndLoadNext(int nextLevel, std::string sceneName) {
    LevelFlow::ShowWinAndAskForReview(levelWinPanel);
    StartCoroutine(LevelFlow::LoadNextLevelAfterWin(nextLevel, std::move(sceneName)));
}

}  // namespace lh
