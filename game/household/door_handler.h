#pragma once
// A swinging room door: the player opens and closes it in place, the level scripts lock, unlock,
// open and close it. Closing reports a milestone to the running level's script.
#include <cstdint>

#include "engine/core/component.h"
#include "game/layers.h"

namespace lh {

class DoorHandler : public Component {
public:
    bool isLocked = false;    // while true the player cannot open or close the door
    bool isCloseable = true;  // whether the player may close the door again once open
    bool isOpened = false;
    float valueToAdd = 90.0f;      // swing angle, degrees of yaw
    int interactableLayer = kInteractLayer;     // layer of an opened door that can still be closed
    // For a door that cannot be closed again: the mask's integer value itself becomes the
    // door's layer once opened (not the index of a layer selected in it).
    int afterOpenLayer = kOutOfReachLayer;
    int useCount = 1;  // 1 until the first close has been reported in level one

    // Swings the door open. Checks neither isLocked nor isOpened: the caller decides.
    void OpenTheDoor();
    // Swings the door shut and reports the close.
    void CloseThedoor();

    void DumpTo(nlohmann::json& rec) const override;

private:
    void ReportMilestone();

    bool reportedBadLayer_ = false;
};

}  // namespace lh
