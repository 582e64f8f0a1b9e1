#pragma once
// Sits on the more-games button (which also carries a Button and an Image): keeps the button
// hidden and inert until the catalogue manager reports HAS_GRABBED_DATA, checking every
// `checkingDelay` seconds of game time up to `maxCheckingAttempts` times, then shows it and makes
// a click show `moreGamesPanel`. The graphics of the button's children (its label, an icon) are
// shown and hidden with the button's own image.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace lh {

class Button;
class Image;

class MoreGamesButtonActivator : public Component {
public:
    Handle<GameObject> moreGamesPanel;
    int maxCheckingAttempts = 300;
    float checkingDelay = 0.25f;  // seconds

    Button* moreGamesButton = nullptr;  // found at start on the same object
    Image* buttonImage = nullptr;       // found at start on the same object
    int checkAttempts = 0;

    void Start() override;
    void HandleOnMoreGBtnClicked();
    // Whether the button is shown (its image enabled and the button interactable).
    bool shown() const;

private:
    void CheckMoreGamesReady();
    void ShowButton(bool show);

    std::vector<Component*> childGraphics_;
};

}  // namespace lh
