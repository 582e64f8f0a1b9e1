#include "game/story/main_menu_launcher.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "game/story/level_flow.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

void MainMenuLauncher::Start() {
    // The menu always runs, also when it was reached from a paused level.
    Time::SetTimeScale(1);
    // Only when no level is stored, also one the store could not read yet at start.
    Settings::SetDefaultInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
}

void MainMenuLauncher::OnPlayBtnClicked() {
    if (GameObject* label = loadingTxt.get()) label->SetActive(true);
    int level = LevelFlow::SavedLevel();
    if (!World::current().SceneAt(level)) {
        Log::Line("MainMenuLauncher: level " + std::to_string(level) +
                  " is not in this build; starting level one");
        level = LevelFlow::kFirstLevelBuildIndex;
    }
    SceneManager::LoadSceneAsync(std::to_string(level));
    if (AdsController* ads = AdsController::instance.get()) ads->ShowInterstitialsAds();
}

}  // namespace lh
