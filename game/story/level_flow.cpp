/*
 * Runs what surrounds a level's tasks: the intro, pausing, winning and the way back to the menu.
 * Panels arrive as handles, and one that no longer resolves is skipped. The delays are routines
 * that wait in game time, so a pause at time scale 0 holds them. Progress is one stored number,
 * written after a win and range-checked when read.
 */
#include "game/story/level_flow.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/review_prompt.h"

namespace lh::LevelFlow {

namespace {

void SetActive(const Handle<GameObject>& panel, bool active) {
    if (GameObject* o = panel.get()) o->SetActive(active);
}

}  // namespace

int SavedLevel() {
    // Read as 64 bits and narrowed only after the range check; 4294967297 cut to 32 bits first
    // would pass as level 1. A missing setting becomes level one without a log line.
    const std::int64_t stored = Settings::GetInt64(kProgressKey).value_or(kFirstLevelBuildIndex);
    // Only the levels are ever stored; anything else is a damaged store, not a reason to open
    // another scene of the build (the menu, the showcase room) in their place.
    if (stored >= kFirstLevelBuildIndex && stored <= kLastLevelBuildIndex)
        return static_cast<int>(stored);
    Log::Line("MainMenuLauncher: saved level " + std::to_string(stored) +
              " is not a level (" + kProgressKey +
              " holds 1 to 3); starting level one");
    return kFirstLevelBuildIndex;
}

Routine ShowInstructionsAfterDelay(Handle<GameObject> introPanel,
                                   Handle<GameObject> instructionsPanel, float delay) {
    co_await WaitForSeconds(delay);
    SetActive(introPanel, false);
    SetActive(instructionsPanel, true);
}

void OnPauseBtnClicked(int resume, const Handle<GameObject>& pausePanel, AdsController* ads) {
    if (resume != 0) {
        SetActive(pausePanel, false);
        Time::SetTimeScale(1);
        return;
    }
    // The game is already frozen behind its panel when the ad is requested, so play is paused with
    // or without one.
    PauseWithoutAd(pausePanel);
    if (ads) ads->ShowInterstitialsAds();
}

void PauseWithoutAd(const Handle<GameObject>& pausePanel) {
    Time::SetTimeScale(0);
    SetActive(pausePanel, true);
}

void ShowWinAndAskForReview(const Handle<GameObject>& levelWinPanel,
                            ReviewPrompt* review) {
    SetActive(levelWinPanel, true);
    if (review) review->LaunchFlowOp();
}

Routine LoadNextLevelAfterWin(int nextLevel, std::string sceneName) {
    co_await WaitForSeconds(kWinLoadDelaySeconds);
    // Saved before the load is requested, so the new progress doesn't depend on the load
    // finishing.
    Settings::SetInt(kProgressKey, nextLevel);
    SceneManager::LoadSceneAsync(sceneName);
}

void ReturnToMainMenu(const Handle<GameObject>& loadingLabel) {
    SetActive(loadingLabel, true);
    SceneManager::LoadSceneAsync(std::to_string(kMainMenuBuildIndex));
}

void QuitGame() {
    Log::Line("Quitting the game");
    World::current().RequestQuit(0);
}

Routine ReturnToMenuAfterEnd() {
    co_await WaitForSeconds(kEndReturnDelaySeconds);
    SceneManager::LoadScene(kMainMenuBuildIndex);
}

}  // namespace lh::LevelFlow
