/*
 * Swings a door leaf between its closed and open angles and changes its sound, layer and open flag
 * along with it. Awake has to run first, because SwingTo measures both swings from the closed pose
 * recorded there. Neither opening nor closing looks at isLocked, so the caller settles that
 * beforehand.
 */
#include "game/household/door_handler.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/sound_emitter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/layers.h"
#include "game/deeds/deeds.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr float kDoorSwingSeconds = 0.5f;
}  // namespace

void DoorHandler::Awake() {
    // Fixed angles, not "from wherever it is now": a second tap mid-swing must not leave the
    // leaf a quarter turn past closed.
    closedLocalEuler_ = gameObject().localEulerAngles();
    // A door placed open has its swing taken off: built at yaw 120 with valueToAdd 90, it gets
    // closed yaw 30 and opens to 120 again.
    if (isOpened) closedLocalEuler_.y -= valueToAdd;
}

void DoorHandler::SwingTo(float extraYaw) {
    GameObject& door = gameObject();
    // The swing under way is stopped first, so that two tweens do not pull the leaf towards
    // different angles.
    Tweens::Stop(door);
    const Vec3 e = closedLocalEuler_;
    Tweens::RotateLocal(door, Vec3(e.x, e.y + extraYaw, e.z), kDoorSwingSeconds);
}

void DoorHandler::OpenTheDoor() {
    GameObject& door = gameObject();
    SwingTo(valueToAdd);
    PlayFromObject(sounds::kDoorOpen, gameObject());
    if (isCloseable) {
        door.SetLayer(interactableLayer);
    } else if (afterOpenLayer >= 0 && afterOpenLayer <= kLastLayer) {
        door.SetLayer(afterOpenLayer);
    } else if (!reportedBadLayer_) {
        // Scene error: the door stays on its layer; say so once, not on every opening.
        reportedBadLayer_ = true;
        Log::Line("DoorHandler on '" + door.name() + "': afterOpenLayer " +
                  std::to_string(afterOpenLayer) + " is not a layer (0-31); door keeps layer " +
                  std::to_string(door.layer()));
    }
    isOpened = true;
}

void DoorHandler::CloseThedoor() {
    SwingTo(0);
    isOpened = false;
    PlayFromObject(sounds::kDoorClose, gameObject());
    // Reported last, so whoever handles the deed finds isOpened already false.
    DeedInbox::Report(gameObject(), Deed::ClosedDoor);
}

bool DoorHandler::Shuts(Vec3 point) const {
    // The strict x test rejects the default box, which has both corners at zero and would
    // otherwise contain the origin. Points on the bounds count as inside.
    return roomMin.x < roomMax.x && point.x >= roomMin.x && point.x <= roomMax.x &&
           point.y >= roomMin.y && point.y <= roomMax.y && point.z >= roomMin.z &&
           point.z <= roomMax.z;
}

void DoorHandler::DumpTo(nlohmann::json& rec) const {
    rec["door"] = {{"isLocked", isLocked},
                   {"isOpened", isOpened},
                   {"isCloseable", isCloseable}};
}

}  // namespace lh
