#include "game/household/milk_bottle_handler.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/household/held_item.h"
#include "game/story/level_script.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/story/milestones.h"

namespace lh {

void MilkBottleHandler::PickTheBottle(GameObject& parent) {
    GameObject& bottle = gameObject();
    physicsBody = bottle.GetComponent<Rigidbody>();
    if (!physicsBody) Log::Line("MilkBottleHandler on '" + bottle.name() + "': no Rigidbody");
    HeldItem::AttachToHand(bottle, parent, isPicked, afterPickUpLayer, physicsBody,
                           holdLocalPosition, holdLocalEuler);
    ReportMilestone();
}

void MilkBottleHandler::DropTheBottle() {
    isPicked = false;
    HeldItem::Drop(gameObject(), interactLayer, physicsBody);
}

void MilkBottleHandler::OnCollisionEnter(const Collision&) {
    // Until its first pick-up the bottle has no body reference, so it stays as placed.
    HeldItem::FreeOnContact(gameObject(), isPicked, physicsBody);
}

void MilkBottleHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1: Milestones::Send(0, 0); break;
        case 2:
            // The kitchen event goes to the same script as the report: the one on levelManager.
            if (LevelTwoManager* script = LevelScript::RunningAs<LevelTwoManager>())
                script->TriggerSpecialEventOne();
            else
                Log::Line("MilkBottleHandler: no level two script for the kitchen event");
            Milestones::Send(0, 0);
            break;
        case 3:
            if (LevelThreeManager* script = LevelThreeManager::instance.get())
                script->TriggerSpecialEventTwo();
            else
                Log::Line("MilkBottleHandler: no level three script for its event");
            break;
        default: break;
    }
}

}  // namespace lh
