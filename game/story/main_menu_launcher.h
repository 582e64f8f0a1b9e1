#pragma once
// The main menu's script: makes sure a saved level exists when the menu starts, and the play
// button loads that level.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lh {

class MainMenuLauncher : public Component {
public:
    // The loading label, shown when play is pressed (set in the scene).
    Handle<GameObject> loadingTxt;

    // Stores level one as the saved level when none is stored yet.
    void Start() override;
    // Shows the loading label, loads the saved level asynchronously and asks for an
    // interstitial. A saved value that names no level of the build loads level one instead.
    void OnPlayBtnClicked();
};

}  // namespace lh
