/*
 * Opens and closes the fridge by turning a separate door node, while the layer changes apply to
 * the body. isOpened guards both directions, so a repeated call does not turn the door twice. With
 * autoClose set, each opening also starts a timed wait that ends in CloseTheFrigo.
 */
#include "game/household/fridge_handler.h"

#include <nlohmann/json.hpp>

#include "engine/audio/sound_emitter.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr float kFridgeSwingSeconds = 0.5f;
constexpr float kLightFadeSeconds = 0.5f;
}  // namespace

void FridgeHandler::OpenTheFrigo() {
    if (isOpened || !isInteractable) return;
    isOpened = true;
    ++openings_;
    PlayFromObject(sounds::kPickingItem, gameObject());
    SwingDoor(doorSwingAngle);
    // With autoClose the body keeps its layer, since the timer does the closing. Otherwise it
    // stays on afterOpenLayer until CloseTheFrigo puts it back.
    if (autoClose)
        StartCoroutine(AutoCloseRoutine(openings_));
    else
        gameObject().SetLayer(afterOpenLayer);
}

void FridgeHandler::CloseTheFrigo() {
    if (!isOpened) return;
    SwingDoor(-doorSwingAngle);
    isOpened = false;
    gameObject().SetLayer(interactLayer);
}

void FridgeHandler::setLightsIntensity(float intensity) {
    GameObject* parent = lightingsParentTR.get();
    if (!parent) return;
    for (GameObject* child : parent->children())
        if (Light* light = child->GetComponent<Light>())
            Tweens::Intensity(*light, intensity, kLightFadeSeconds);
}

Routine FridgeHandler::AutoCloseRoutine(int opening) {
    co_await WaitForSeconds(autoCloseDelay);
    // With a 90 s delay, open at 0 s, close at 30 s and reopen at 40 s: the first wait ends at 90
    // s holding 1 while openings_ is 2, so it does nothing, and the second closes the door at 130
    // s.
    if (isOpened && opening == openings_) CloseTheFrigo();
}

void FridgeHandler::SwingDoor(float degrees) {
    GameObject* door = doorTR.get();
    if (!door) {
        Log::Line("TlajaHandler on '" + gameObject().name() + "': doorTR is not set");
        return;
    }
    const Vec3 e = door->localEulerAngles();
    Tweens::RotateLocal(*door, Vec3(e.x, e.y + degrees, e.z), kFridgeSwingSeconds);
}

void FridgeHandler::DumpTo(nlohmann::json& rec) const {
    rec["fridge"] = {{"isOpened", isOpened}, {"isInteractable", isInteractable}};
}

}  // namespace lh
