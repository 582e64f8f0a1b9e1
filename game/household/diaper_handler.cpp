#include "game/household/diaper_handler.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/household/held_item.h"
#include "game/deeds/deeds.h"

namespace lh {

void DiaperHandler::Start() {
    physicsBody = gameObject().GetComponent<Rigidbody>();
    if (!physicsBody) Log::Line("DiaperHandler on '" + gameObject().name() + "': no Rigidbody");
}

void DiaperHandler::FixedUpdate() {
    // Carried, the diaper keeps being pulled back to its hold pose.
    if (isPicked) HeldItem::TweenToHoldPose(gameObject(), holdLocalPosition, holdLocalEuler);
}

void DiaperHandler::OnCollisionEnter(const Collision&) {
    HeldItem::FreeOnContact(gameObject(), isPicked, physicsBody);
}

bool DiaperHandler::PickTheDiaper(GameObject& parent) {
    // The story may take the moment over (the diaper flies off, or the scare begins): then
    // it stays out of the player's hand.
    if (DeedInbox::Report(gameObject(), Deed::ReachedForDiaper)) return false;
    HeldItem::AttachToHand(gameObject(), parent, isPicked, afterPickUpLayer, physicsBody,
                           holdLocalPosition, holdLocalEuler);
    DeedInbox::Report(gameObject(), Deed::PickedUpDiaper);
    return true;
}

void DiaperHandler::DropTheDiaper() {
    isPicked = false;
    HeldItem::Drop(gameObject(), interactLayer, physicsBody);
}

}  // namespace lh
