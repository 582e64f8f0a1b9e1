#pragma once
// A swinging room door: the player opens and closes it in place, the level scripts lock, unlock,
// open and close it. Closing reports a milestone to the running level's script.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class DoorHandler : public Component {
public:
    bool isLocked = false;    // while true the player cannot open or close the door
    bool isCloseable = true;  // whether the player may close the door again once open
    bool isOpened = false;
    float valueToAdd = 90.0f;                // swing angle, degrees of yaw
    int interactableLayer = kInteractLayer;  // layer of an opened door that can still be closed
    // For a door that cannot be closed again: the mask's integer value itself becomes the
    // door's layer once opened (not the index of a layer selected in it).
    int afterOpenLayer = kOutOfReachLayer;
    // The room this door shuts, as the world box it spans (empty when none: the house builder
    // sets it). A story lock must not shut the player in it.
    Vec3 roomMin{0}, roomMax{0};
    // Whether `point` lies in the room this door shuts.
    bool Shuts(Vec3 point) const;

    // Takes the closed rest pose the door was built in, and keeps its leaf from shoving the
    // player when it swings into them.
    void Awake() override;
    // Swings the door to its open angle: the closed pose turned by valueToAdd. Checks neither
    // isLocked nor isOpened: the caller decides.
    void OpenTheDoor();
    // Swings the door back to its closed pose and reports the close.
    void CloseThedoor();

    void DumpTo(nlohmann::json& rec) const override;

private:
    // Turns the leaf to the closed pose plus `extraYaw` degrees, replacing any swing under way.
    void SwingTo(float extraYaw);

    Vec3 closedLocalEuler_{0};
    bool reportedBadLayer_ = false;
};

}  // namespace lh
