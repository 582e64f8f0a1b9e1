/*
 * Seats the player on the sofa and gets them up again, moving body, view and zoom by tweens.
 * Sitting down takes the sofa out of reach, tells the seat occupants and starts a random wait that
 * ends in the WatchedTV report. The seated body is remembered, so that StandUpThePlayer can work
 * without being given one.
 */
#include "game/household/sofa_handler.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/deeds/deeds.h"
#include "game/household/seat_occupant.h"

namespace lh {

namespace {
constexpr float kSitDownSeconds = 1.0f;  // body glides onto the seat, view levels out
constexpr float kZoomInSeconds = 1.5f;
constexpr float kWatchingFieldOfView = 30.0f;  // degrees, vertical
constexpr float kStandUpZoomSeconds = 0.75f;
constexpr float kStandingFieldOfView = 60.0f;
// Both limits lie beyond the 1.5 s zoom, so the view has settled before the earliest report.
constexpr float kWatchEarliestSeconds = 5.0f;
constexpr float kWatchLatestSeconds = 8.0f;
}  // namespace

Camera* SofaHandler::ViewCamera(GameObject& playerBody) const {
    GameObject* view = playerBody.child(0);
    Camera* camera = view ? view->GetComponent<Camera>() : nullptr;
    // The problem is logged here, so callers just skip the zoom on null; sitting down and getting
    // up go on without it.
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
    // The view has its own rotation under the body, so turning the body to the seat would leave
    // the player's up or down tilt in place.
    if (GameObject* view = playerBody.child(0))
        Tweens::RotateLocal(*view, viewLocalEuler, kSitDownSeconds);
    if (camera) Tweens::FieldOfView(*camera, kWatchingFieldOfView, kZoomInSeconds);
    seatedBody_ = playerBody.handle();
    TellOccupants(playerBody, true);
    StartCoroutine(WatchTimer(Random::Range(kWatchEarliestSeconds, kWatchLatestSeconds)));
}

void SofaHandler::GetOutOfSofa(GameObject& playerBody) {
    // The body stays where the seat put it.
    if (Camera* camera = ViewCamera(playerBody))
        Tweens::FieldOfView(*camera, kStandingFieldOfView, kStandUpZoomSeconds);
    gameObject().SetLayer(interactableLayer);
    TellOccupants(playerBody, false);
}

void SofaHandler::TellOccupants(GameObject& body, bool seated) {
    for (SeatOccupant* o : body.GetComponentsInChildren<SeatOccupant>(true)) o->OnSeated(seated);
}

Routine SofaHandler::WatchTimer(float delay) {
    // Never cancelled: getting up early leaves it running, and it still reports.
    co_await WaitForSeconds(delay);
    DeedInbox::Report(gameObject(), Deed::WatchedTV);
}

void SofaHandler::StandUpThePlayer() {
    // Before anyone has sat down the handle yields no body, and the call does nothing.
    if (GameObject* body = seatedBody_.get()) GetOutOfSofa(*body);
}

}  // namespace lh
