#include "game/story/level_two_manager.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/baby/baby_controller.h"
#include "game/household/switch_light_handler.h"
#include "game/layers.h"
#include "game/story/door_locks.h"
#include "game/story/level_two_story.h"
#include "game/player/player_view.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr float kDiaperSpeed = 1.5f;  // metres per second along each leg
constexpr int kDiaperLegs = 8;
constexpr int kLegThatOpensTheNursery = 1;  // the door opens when this leg completes
}  // namespace

LevelTwoManager::LevelTwoManager() : LevelScript(LevelTwoStory()) {}

void LevelTwoManager::TriggerLevelTwoWin() { WinAndLoadNext(3, "Scene3"); }

float LevelTwoManager::TravelDuration(const Vec3& from, const Vec3& to) {
    return glm::distance(from, to) / kDiaperSpeed;
}

void LevelTwoManager::TriggerSpecialEventOne() {
    if (SwitchLightHandler* lights = kitchenLightsSCRP.get()) lights->SwitchLights();
    if (DoorHandler* door = kitchenDoorSCRP.get()) {
        door->CloseThedoor();
        door->isLocked = true;
    }
    Audio::Play(sounds::kSuperNatural);
    if (BabyController* baby = babyController.get()) {
        baby->gameObject().SetPosition(babyTVPosition);
        baby->gameObject().SetEulerAngles(babyTVRotation);
        baby->ActivateAState("watchingTV");
    }
}

void LevelTwoManager::TriggerSpecialEventTwo(GameObject& diaperTR) {
    diaperTR.SetLayer(kOutOfReachLayer);
    Audio::Play(sounds::kSuperNatural);
    ValidateMilestone(1, 1);
    if (diaperPositions.size() < kDiaperLegs) {
        Log::Line("LevelTwoManager: diaperPositions holds " +
                  std::to_string(diaperPositions.size()) +
                  " waypoints, the flight needs 8; the diaper stays where it is");
        diaperTR.SetLayer(kInteractLayer);
        return;
    }
    // The tweens carry the diaper; a dynamic body would gather speed from gravity all the way
    // and be flung off at the end of the flight.
    if (Rigidbody* body = diaperTR.GetComponent<Rigidbody>()) {
        diaperWasKinematic_ = body->isKinematic();
        body->SetKinematic(true);
    }
    StartDiaperLeg(diaperTR.handle(), 0);
}

Vec3 LevelTwoManager::Waypoint(int i) const {
    const GameObject* w = diaperPositions[i].get();
    return w ? w->position() : gameObject().position();
}

void LevelTwoManager::StartDiaperLeg(const Handle<GameObject>& diaper, int leg) {
    GameObject* d = diaper.get();
    if (!d) return;
    // Leg durations come from the waypoints, not from where the diaper actually is; the first
    // leg is timed from the script's own object.
    const Vec3 from = leg == 0 ? gameObject().position() : Waypoint(leg - 1);
    const Vec3 to = Waypoint(leg);
    TweenRef tween = Tweens::Move(*d, to, TravelDuration(from, to));
    Handle<LevelTwoManager> self = HandleTo(this);
    // The diaper can be caught as soon as it sets off on its last leg.
    if (leg == kDiaperLegs - 1) {
        d->SetLayer(kInteractLayer);
        tween.OnComplete([self, diaper] {
            if (LevelTwoManager* script = self.get()) script->LandTheDiaper(diaper);
        });
        return;
    }
    tween.OnComplete([self, diaper, leg] {
        LevelTwoManager* script = self.get();
        if (!script) return;
        if (leg == kLegThatOpensTheNursery) script->OpenTheNurseryForTheDiaper();
        script->StartDiaperLeg(diaper, leg + 1);
    });
}

void LevelTwoManager::LandTheDiaper(const Handle<GameObject>& diaper) {
    GameObject* d = diaper.get();
    // Caught on the way, it belongs to the player's hands now.
    if (!d || d->parent()) return;
    if (Rigidbody* body = d->GetComponent<Rigidbody>()) {
        body->SetKinematic(diaperWasKinematic_);
        body->SetVelocity(Vec3(0));
    }
}

void LevelTwoManager::OpenTheNurseryForTheDiaper() {
    if (DoorHandler* door = bedroomSCRP.get()) {
        door->isLocked = false;
        door->OpenTheDoor();
    }
    if (Interact* view = PlayerViewInteract()) view->DeactivateDropButton();
}

}  // namespace lh
