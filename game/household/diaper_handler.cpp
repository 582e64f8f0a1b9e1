#include "game/household/diaper_handler.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/household/held_item.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/story/milestones.h"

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
    const int level = Milestones::LevelNumber();
    if (level == 3 && !levelThreeEventFired) {
        levelThreeEventFired = true;
        if (LevelThreeManager* script = LevelThreeManager::instance.get())
            script->TriggerSpecialEventThree();
        else
            Log::Line("DiaperHandler: no level three script for its event");
        return false;
    }
    if (level == 2 && !levelTwoEventFired) {
        if (LevelTwoManager* script = LevelTwoManager::instance.get())
            script->TriggerSpecialEventTwo(gameObject());
        else
            Log::Line("DiaperHandler: no level two script for its event");
        levelTwoEventFired = true;
        return false;
    }
    HeldItem::AttachToHand(gameObject(), parent, isPicked, afterPickUpLayer, physicsBody,
                           holdLocalPosition, holdLocalEuler);
    ReportMilestone();
    return true;
}

void DiaperHandler::DropTheDiaper() {
    isPicked = false;
    HeldItem::Drop(gameObject(), interactLayer, physicsBody);
}

void DiaperHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1: Milestones::Send(1, 1); break;
        case 2: Milestones::Send(1, 2); break;
        default: break;  // level three's diaper is no checklist step
    }
}

}  // namespace lh
