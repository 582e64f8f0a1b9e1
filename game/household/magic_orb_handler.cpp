#include "game/household/magic_orb_handler.h"

#include <nlohmann/json.hpp>

#include "game/household/held_item.h"
#include "game/deeds/deeds.h"

namespace lh {

bool MagicOrbHandler::PickTheWand(GameObject& parent) {
    if (!isInteractable) return false;
    // The wand has no body of its own to make kinematic.
    HeldItem::AttachToHand(gameObject(), parent, isPicked, afterPickUpLayer, nullptr,
                           holdLocalPosition, holdLocalEuler);
    DeedInbox::Report(gameObject(), Deed::PickedUpWand);
    return true;
}

void MagicOrbHandler::DumpTo(nlohmann::json& rec) const {
    rec["wand"] = {{"isInteractable", isInteractable}, {"isPicked", isPicked}};
}

}  // namespace lh
