/*
 * Connects the bottle to the shared held-item steps, passing its own flag, layers and body, and
 * reports each pick-up once the bottle is in the hand.
 */
#include "game/household/milk_bottle_handler.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/household/held_item.h"
#include "game/deeds/deeds.h"

namespace lh {

void MilkBottleHandler::PickTheBottle(GameObject& parent) {
    GameObject& bottle = gameObject();
    physicsBody = bottle.GetComponent<Rigidbody>();
    // A missing body is only logged: the bottle is still attached and reported, but FreeOnContact
    // will not unparent it after a drop.
    if (!physicsBody) Log::Line("MilkBottleHandler on '" + bottle.name() + "': no Rigidbody");
    HeldItem::AttachToHand(bottle, parent, isPicked, afterPickUpLayer, physicsBody,
                           holdLocalPosition, holdLocalEuler);
    DeedInbox::Report(bottle, Deed::PickedUpBottle);
}

void MilkBottleHandler::DropTheBottle() {
    isPicked = false;
    HeldItem::Drop(gameObject(), interactLayer, physicsBody);
}

void MilkBottleHandler::OnCollisionEnter(const Collision&) {
    // Until its first pick-up the bottle has no body reference, so it stays as placed.
    HeldItem::FreeOnContact(gameObject(), isPicked, physicsBody);
}

}  // namespace lh
