#include "game/household/magic_orb_handler.h"

#include "game/household/held_item.h"
#include "game/levels/milestones.h"

namespace lh {

void MagicOrbHandler::PickTheWand(GameObject& parent) {
    if (!isInteractable) return;
    // The wand has no body of its own to make kinematic.
    HeldItem::AttachToHand(gameObject(), parent, isPicked, afterPickUpLayer, nullptr,
                           holdLocalPosition, holdLocalEuler);
    CheckLevelProgress();
}

void MagicOrbHandler::CheckLevelProgress() {
    if (Milestones::LevelNumber() == 3) Milestones::Send(3, 1);
}

}  // namespace lh
