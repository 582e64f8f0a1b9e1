#pragma once
// The frame around every level's checklist, shared by the three level scripts: the intro panel
// that gives way to the instructions, pause and resume, the win panel and the saved level that
// the main menu resumes at. The scripts own the panels and start these routines on their own
// object, so a routine ends with its level scene.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lh {
class AdsController;
class ReviewPrompt;
}  // namespace lh

namespace lh::LevelFlow {

// The stored setting: the build index of the level the menu's play button loads.
inline constexpr const char* kProgressKey = "Last_LevelPROG";
inline constexpr float kInstructionsDelaySeconds = 5.0f;  // game time, from level start
inline constexpr double kWinLoadDelaySeconds = 2.0;       // game time, win panel to next level
inline constexpr double kEndReturnDelaySeconds = 5.0;     // game time, level three's end to menu
inline constexpr int kMainMenuBuildIndex = 0;
inline constexpr int kFirstLevelBuildIndex = 1;
inline constexpr int kLastLevelBuildIndex = 3;

// The stored level to resume (1 to 3); level one, with a log line, when the store holds
// anything else.
int SavedLevel();

// Waits `delay` seconds of game time, then hides the intro panel and shows the instructions.
Routine ShowInstructionsAfterDelay(Handle<GameObject> introPanel,
                                   Handle<GameObject> instructionsPanel, float delay);

// 0 pauses (time scale 0, then the pause panel shows) and asks for an interstitial (the ads
// facade paces them); any other value hides the panel, then restores time scale 1, with no ad:
// the player who resumes wants to play, not to watch. Without an ads facade there is no ad.
void OnPauseBtnClicked(int resume, const Handle<GameObject>& pausePanel, AdsController* ads);

// The same pause without asking for an ad: the window lost focus or the app went to the
// background, when the player is not looking and an ad would only greet them on return.
void PauseWithoutAd(const Handle<GameObject>& pausePanel);

// Shows the win panel and asks for the store's review prompt (when there is one).
void ShowWinAndAskForReview(const Handle<GameObject>& levelWinPanel,
                            ReviewPrompt* review);

// After the win wait: stores `nextLevel` as the saved level, then loads `sceneName`
// asynchronously. Quitting during the wait keeps the old saved level.
Routine LoadNextLevelAfterWin(int nextLevel, std::string sceneName);

// After the end wait: loads the main menu.
Routine ReturnToMenuAfterEnd();

// The pause panel's Main Menu: shows the loading label and loads the menu asynchronously. The
// saved level stays as it is, so Play resumes at the start of this level; time runs again
// when the menu starts.
void ReturnToMainMenu(const Handle<GameObject>& loadingLabel);

// Ends the run (the desktop's Quit).
void QuitGame();

}  // namespace lh::LevelFlow
