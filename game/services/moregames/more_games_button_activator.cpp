/*
 * Hides a button at Start and polls the catalogue manager until its data is ready, then shows the
 * button and attaches the click that activates the panel. Start must find both components before
 * the rest runs, because ShowButton uses the two pointers unchecked; when either is missing the
 * polling never begins.
 */
#include "game/services/moregames/more_games_button_activator.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/moregames/more_games_manager.h"

namespace lh {

void MoreGamesButtonActivator::Start() {
    moreGamesButton = GetComponent<Button>();
    buttonImage = GetComponent<Image>();
    if (!moreGamesButton || !buttonImage) {
        Log::Line("MoreGBtnActivator on " + gameObject().name() +
                  ": needs a Button and an Image on its object");
        return;
    }
    for (GameObject* child : gameObject().children()) {
        for (Image* img : child->GetComponentsInChildren<Image>(true))
            childGraphics_.push_back(img);
        for (Text* text : child->GetComponentsInChildren<Text>(true))
            childGraphics_.push_back(text);
    }
    ShowButton(false);
    CheckMoreGamesReady();
}

void MoreGamesButtonActivator::CheckMoreGamesReady() {
    const MoreGamesManager* manager = MoreGamesManager::instance.get();
    if (manager && manager->HAS_GRABBED_DATA()) {
        ShowButton(true);
        moreGamesButton->RemoveAllListeners();
        // The listeners were cleared first, so a click runs this one handler; through the handle,
        // a click after this component is gone does nothing.
        moreGamesButton->AddListener([self = HandleOf(this)] {
            if (MoreGamesButtonActivator* a = self.get()) a->HandleOnMoreGBtnClicked();
        });
        return;
    }
    // The first check is not counted, so the defaults give up to 301 checks, the last after about
    // 300 * 0.25 = 75 seconds.
    if (checkAttempts < maxCheckingAttempts) {
        ++checkAttempts;
        Invoke([this] { CheckMoreGamesReady(); }, checkingDelay);
    }
    // Otherwise the button stays hidden for the rest of this scene.
}

void MoreGamesButtonActivator::HandleOnMoreGBtnClicked() {
    if (GameObject* panel = moreGamesPanel.get()) panel->SetActive(true);
}

void MoreGamesButtonActivator::ShowButton(bool show) {
    moreGamesButton->interactable = show;
    buttonImage->SetEnabled(show);
    for (Component* c : childGraphics_) c->SetEnabled(show);
}

bool MoreGamesButtonActivator::shown() const {
    // Both pointers are null until Start finds them, so a question asked earlier is answered with
    // false.
    return moreGamesButton && buttonImage && moreGamesButton->interactable &&
           buttonImage->enabled();
}

}  // namespace lh
