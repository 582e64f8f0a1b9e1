#pragma once
// The kitchen fridge: the player opens its door (a separate node that swings); it closes by
// itself after a delay when set to, or when the level three script closes it. The script also
// dims the fridge's group of lights. The fridge reports no milestones.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/layers.h"

namespace lh {

class FridgeHandler : public Component {
public:
    bool isInteractable = true;  // while false the fridge does not open
    bool isOpened = false;
    bool autoClose = false;
    Handle<GameObject> doorTR;                      // the fridge door node that swings
    int afterOpenLayer = kOutOfReachLayer;          // layer of the body while it stays open
    int interactLayer = kInteractLayer;             // layer of the body once closed again
    float autoCloseDelay = 90.0f;                   // seconds
    Handle<GameObject> lightingsParentTR;           // direct children carrying lights are dimmed
    static constexpr float doorSwingAngle = 90.0f;  // degrees

    // Opens the door unless it is open already or the fridge is not interactable.
    void OpenTheFrigo();
    // Closes an open door; does nothing on a closed one.
    void CloseTheFrigo();
    // Fades every light on a direct child of lightingsParentTR to `intensity`.
    void setLightsIntensity(float intensity);

    void DumpTo(nlohmann::json& rec) const override;

private:
    Routine AutoCloseRoutine(int opening);
    void SwingDoor(float degrees);

    // Counts openings, so a wait started by an earlier opening that someone else already
    // closed does not shut a later one early.
    int openings_ = 0;
};

}  // namespace lh
