#include "game/levels/main_menu_launcher.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "game/levels/level_flow.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

void MainMenuLauncher::Start() {
    // The menu always runs, also when it was reached from a paused level.
    Time::SetTimeScale(1);
    if (!Settings::HasKey(LevelFlow::kProgressKey))
        Settings::SetInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
}

void MainMenuLauncher::OnPlayBtnClicked() {
    if (GameObject* label = loadingTxt.get()) label->SetActive(true);
    int level = Settings::GetInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
    // Only 1, 2 and 3 are ever stored; anything else is a damaged store, not a reason to stall
    // on the menu (the menu itself included: it would only come back).
    if (level == LevelFlow::kMainMenuBuildIndex || !World::current().SceneAt(level)) {
        Log::Line("MainMenuLauncher: saved level " + std::to_string(level) +
                  " is not a level of this build; starting level one");
        level = LevelFlow::kFirstLevelBuildIndex;
    }
    SceneManager::LoadSceneAsync(std::to_string(level));
    AdsController::instance->ShowInterstitialsAds();
}

}  // namespace lh
