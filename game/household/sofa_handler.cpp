#include "game/household/sofa_handler.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/baby/baby_controller.h"
#include "game/story/level_one_manager.h"
#include "game/story/milestones.h"
#include "game/player/interact.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr float kSitDownSeconds = 1.0f;  // body glides onto the seat, view levels out
constexpr float kZoomInSeconds = 1.5f;
constexpr float kWatchingFieldOfView = 30.0f;  // degrees, vertical
constexpr float kStandUpZoomSeconds = 0.75f;
constexpr float kStandingFieldOfView = 60.0f;
constexpr float kWatchEarliestSeconds = 5.0f;
constexpr float kWatchLatestSeconds = 8.0f;
constexpr int kLevelOneCryingStep = 9;  // level one's "watch TV" step
}  // namespace

Camera* SofaHandler::ViewCamera(GameObject& playerBody) const {
    GameObject* view = playerBody.child(0);
    Camera* camera = view ? view->GetComponent<Camera>() : nullptr;
    if (!camera)
        Log::Line("SofaHandler on '" + gameObject().name() + "': '" + playerBody.name() +
                  "' has no view camera as its first child");
    return camera;
}

void SofaHandler::WatchTVOnSofa(GameObject& playerBody) {
    gameObject().SetLayer(seatedLayer);
    Camera* camera = ViewCamera(playerBody);
    Tweens::Move(playerBody, seatPosition, kSitDownSeconds);
    Tweens::Rotate(playerBody, seatEuler, kSitDownSeconds);
    if (GameObject* view = playerBody.child(0))
        Tweens::RotateLocal(*view, viewLocalEuler, kSitDownSeconds);
    if (camera) Tweens::FieldOfView(*camera, kWatchingFieldOfView, kZoomInSeconds);
    if (PlayerController* player = PlayerController::instance.get()) player->isWatchingTV = true;
    StartCoroutine(WatchTimer(Random::Range(kWatchEarliestSeconds, kWatchLatestSeconds)));
}

void SofaHandler::GetOutOfSofa(GameObject& playerBody) {
    // The body stays where the seat put it.
    if (Camera* camera = ViewCamera(playerBody))
        Tweens::FieldOfView(*camera, kStandingFieldOfView, kStandUpZoomSeconds);
    if (PlayerController* player = PlayerController::instance.get()) player->isWatchingTV = false;
    gameObject().SetLayer(interactableLayer);
    if (Interact* interact = ViewInteractOf(&playerBody))
        interact->DeactivateStandUpButton();
    else
        Log::Line("SofaHandler on '" + gameObject().name() + "': the view has no Interact");
}

Routine SofaHandler::WatchTimer(float delay) {
    // Never cancelled: getting up early leaves it running, and it still reports.
    co_await WaitForSeconds(delay);
    ReportMilestone();
}

void SofaHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1:
            if (useCount == 1) {
                const LevelOneManager* script = LevelOneManager::instance.get();
                if (!script || script->levelStepCount != kLevelOneCryingStep) return;
                BabyController::PlayVoice(sounds::kBabyIsCrying);
                Milestones::SendViaLevelManager(3, 0);
                StandUpThePlayer();
                useCount = 2;
            } else if (LevelOneManager* script = LevelOneManager::instance.get()) {
                script->TriggerLevelONEWin();  // the player stays seated
            } else {
                Log::Line("SofaHandler: no level one script for the win");
            }
            break;
        case 2:
            Milestones::SendViaLevelManager(3, 0);  // the player stays seated
            break;
        case 3:
            Milestones::SendViaLevelManager(0, 0);
            BabyController::PlayVoice(sounds::kBabyIsCrying);
            StandUpThePlayer();
            break;
        default: break;
    }
}

void SofaHandler::StandUpThePlayer() {
    if (PlayerController* player = PlayerController::instance.get())
        GetOutOfSofa(player->gameObject());
}

}  // namespace lh
