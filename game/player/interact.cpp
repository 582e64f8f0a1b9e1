#include "game/player/interact.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "game/baby/baby_controller.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "game/household/diaper_handler.h"
#include "game/household/door_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/sofa_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/household/tlaja_handler.h"
#include "game/layers.h"
#include "game/levels/level_script.h"
#include "game/levels/milestones.h"
#include "game/player/player_controller.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

namespace {
constexpr float kBabyOnlyItemsDelaySeconds = 1.0f;  // game time

constexpr const char* kInteractButton = "Jump";
constexpr const char* kDropButton = "Sprint";
constexpr const char* kStandUpButton = "StandUP";
constexpr const char* kPauseButton = "Pause";

constexpr const char* kMilkBottle = "milkBottle";
constexpr const char* kBabyDiaper = "babyDiaper";
constexpr const char* kMagicWand = "magicWand";

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// A dropped baby's limbs are solid bodies of their own on the baby's layer, so the ray can
// meet a limb rather than the torso box; the action belongs to the baby that owns the limb.
GameObject* OwningBaby(GameObject* hit) {
    if (hit->GetComponent<BabyController>()) return hit;
    for (GameObject* up = hit->parent(); up; up = up->parent())
        if (up->GetComponent<BabyController>()) return up;
    return hit;
}
}  // namespace

void Interact::Start() {
    SetLabel("");
    Show(interactButton, false);
    Show(dropItemButton, false);
    StartCoroutine(SwitchBabyOnlyItemsLayer(false));
}

void Interact::Update() {
    if (GameObject* target = CastInteractionRay()) {
        Show(interactButton, true);
        if (Input::GetButtonDown(kInteractButton)) DispatchTap(*target);
    }
    if (Input::GetButtonUp(kInteractButton)) ShowAdsOnInteract();
    DropStep();
    BabyDropStep();
    StandUpStep();
    PauseStep();
}

GameObject* Interact::CastInteractionRay() {
    const GameObject& view = gameObject();
    RaycastHit hit;
    if (!Physics::Raycast(view.position(), view.forward(), rayDistance, interactLayers, &hit) ||
        !hit.object) {
        Show(handImageObj, true);
        Show(interactButton, false);
        return nullptr;
    }
    GameObject* target = OwningBaby(hit.object);
    if (!target->CompareTag(interactTag)) return nullptr;
    UpdateContextLabel(*target);
    return target;
}

void Interact::UpdateContextLabel(GameObject& target) {
    const bool handsFree = !isHoldingItem && !isCarryingBaby;
    if (target.GetComponent<BabyChairHandler>() && isCarryingBaby) {
        SetHand(true);
        SetLabel("Put Down the Baby");
    } else if (target.GetComponent<SofaHandler>()) {
        SetHand(true);
        SetLabel("Watch TV on Sofa");
    } else if (auto* wand = target.GetComponent<MagicOrbHandler>(); wand && handsFree) {
        if (wand->isInteractable) {
            SetHand(true);
            SetLabel("Pick the Wand");
        }
    } else if (auto* light = target.GetComponent<SwitchLightHandler>()) {
        SetHand(true);
        SetLabel(light->lightIsON ? "Switch OFF lights" : "Switch ON lights");
    } else if (auto* door = target.GetComponent<DoorHandler>()) {
        if (door->isLocked) {
            SetHand(false);
            SetLabel("LOCKED");
        } else if (!door->isOpened) {
            SetHand(true);
            SetLabel("Open the Door");
        } else if (door->isCloseable) {
            SetHand(true);
            SetLabel("Close the Door");
        }
    } else if (auto* fridge = target.GetComponent<TlajaHandler>()) {
        SetHand(!fridge->isOpened);
        SetLabel(fridge->isOpened ? "" : "Open the Fridge");
    } else if (target.GetComponent<ChangingDeskHandler>() && isCarryingBaby) {
        SetHand(true);
        SetLabel("Put Baby On the Table");
    } else if (target.GetComponent<BabyBedHandler>() && isCarryingBaby) {
        SetHand(true);
        SetLabel("Put Baby in Bed");
    } else if (auto* bottle = target.GetComponent<MilkBottleHandler>(); bottle && handsFree) {
        SetHand(!bottle->isPicked);
        SetLabel(bottle->isPicked ? "" : "Pick the Bottle");
    } else if (auto* diaper = target.GetComponent<DiaperHandler>(); diaper && handsFree) {
        SetHand(!diaper->isPicked);
        SetLabel(diaper->isPicked ? "" : "Pick the Diaper");
    } else if (auto* baby = target.GetComponent<BabyController>(); baby && !isHoldingItem) {
        SetHand(!baby->isPicked);
        SetLabel(baby->isPicked ? "" : "Pickup the Baby");
    } else if (baby && isHoldingItem) {
        if (heldItemKind == kMilkBottle) {
            SetHand(true);
            SetLabel("Feed the Baby");
        } else if (heldItemKind == kBabyDiaper) {
            SetHand(true);
            SetLabel("Change Baby Diaper");
        }
    }
}

void Interact::DispatchTap(GameObject& target) {
    const bool handsFree = !isHoldingItem && !isCarryingBaby;
    if (auto* door = target.GetComponent<DoorHandler>()) {
        if (door->isLocked) return;
        if (door->isOpened)
            door->CloseThedoor();
        else
            door->OpenTheDoor();
    } else if (auto* fridge = target.GetComponent<TlajaHandler>()) {
        fridge->OpenTheFrigo();
    } else if (auto* sofa = target.GetComponent<SofaHandler>()) {
        SitDown(*sofa);
    } else if (auto* light = target.GetComponent<SwitchLightHandler>()) {
        light->SwitchLights();
    } else if (auto* bottle = target.GetComponent<MilkBottleHandler>(); bottle && handsFree) {
        if (!HasHoldPoint(milkBottlePos, "milkBottlePos")) return;
        heldObject = target.handle();
        Show(dropItemButton, true);
        isHoldingItem = true;
        heldItemKind = kMilkBottle;
        bottle->PickTheBottle(*milkBottlePos);
    } else if (auto* diaper = target.GetComponent<DiaperHandler>(); diaper && handsFree) {
        if (!HasHoldPoint(diaperPos, "diaperPos")) return;
        heldObject = target.handle();
        if (diaper->PickTheDiaper(*diaperPos)) {
            Show(dropItemButton, true);
            isHoldingItem = true;
            heldItemKind = kBabyDiaper;
        }
    } else if (auto* wand = target.GetComponent<MagicOrbHandler>(); wand && handsFree) {
        // No drop button: the wand stays held until a level script takes it.
        if (!HasHoldPoint(magicWandPos, "magicWandPos")) return;
        heldObject = target.handle();
        // Held only once it is really in hand: the wand ignores a pick before the level allows it.
        if (wand->PickTheWand(*magicWandPos)) {
            isHoldingItem = true;
            heldItemKind = kMagicWand;
        }
    } else if (auto* baby = target.GetComponent<BabyController>(); baby && !isHoldingItem) {
        PickUpBaby(target, *baby);
    } else if (isCarryingBaby && (target.GetComponent<BabyChairHandler>() ||
                                  target.GetComponent<ChangingDeskHandler>() ||
                                  target.GetComponent<BabyBedHandler>())) {
        PutDownBaby(target);
    } else if (baby && isHoldingItem) {
        FeedOrChange(*baby);
    }
}

void Interact::SitDown(SofaHandler& sofa) {
    currentSofa = HandleOf(&sofa);
    if (GameObject* body = PlayerBody()) sofa.WatchTVOnSofa(*body);
    Show(watchingTVButton, true);
    isSeated = true;
}

void Interact::PickUpBaby(GameObject& target, BabyController& baby) {
    if (!HasHoldPoint(babyPos, "babyPos")) return;
    heldObject = target.handle();
    Show(dropItemButton, true);
    baby.PickupTheBaby(*babyPos);
    StartCoroutine(SwitchBabyOnlyItemsLayer(true));
    isCarryingBaby = true;
}

void Interact::PutDownBaby(GameObject& furniture) {
    isCarryingBaby = false;
    Show(dropItemButton, false);
    BabyController* baby = heldObject ? heldObject->GetComponent<BabyController>() : nullptr;
    if (!baby) {
        Log::Line("Interact: put-down on '" + furniture.name() + "' with no carried baby");
    } else if (auto* chair = furniture.GetComponent<BabyChairHandler>()) {
        chair->PutDownTheBaby(*baby);
    } else if (auto* desk = furniture.GetComponent<ChangingDeskHandler>()) {
        desk->PutBabyOnChangingDesk(*baby);
    } else if (auto* bed = furniture.GetComponent<BabyBedHandler>()) {
        bed->PutTheBabyInBed(*baby);
    }
    StartCoroutine(SwitchBabyOnlyItemsLayer(false));
}

void Interact::FeedOrChange(BabyController& baby) {
    if (heldItemKind == kMilkBottle) {
        isHoldingItem = false;
        heldItemKind.clear();
        Show(dropItemButton, false);
        baby.FeedTheBabyWithMilk(milkBottlePos ? milkBottlePos->child(0) : nullptr);
    }
    if (heldItemKind == kBabyDiaper) {
        isHoldingItem = false;
        heldItemKind.clear();
        Show(dropItemButton, false);
        baby.ChangeTheBabyDiapers(diaperPos ? diaperPos->child(0) : nullptr);
    }
}

void Interact::DropStep() {
    if (!Input::GetButtonDown(kDropButton) || !isHoldingItem) return;
    GameObject* held = heldObject.get();
    if (auto* bottle = held ? held->GetComponent<MilkBottleHandler>() : nullptr) {
        bottle->DropTheBottle();
        isHoldingItem = false;
        Show(dropItemButton, false);
    } else if (auto* diaper = held ? held->GetComponent<DiaperHandler>() : nullptr) {
        diaper->DropTheDiaper();
        isHoldingItem = false;
        Show(dropItemButton, false);
    }
    ShowAdsOnInteract();
}

void Interact::BabyDropStep() {
    if (!Input::GetButtonDown(kDropButton) || !isCarryingBaby) return;
    GameObject* held = heldObject.get();
    if (auto* baby = held ? held->GetComponent<BabyController>() : nullptr) {
        baby->DropTheBaby();
        isCarryingBaby = false;
        Show(dropItemButton, false);
        StartCoroutine(SwitchBabyOnlyItemsLayer(false));
    }
    ShowAdsOnInteract();
}

void Interact::StandUpStep() {
    if (!Input::GetButtonDown(kStandUpButton) || !isSeated) return;
    Show(watchingTVButton, false);
    GameObject* body = PlayerBody();
    if (SofaHandler* sofa = currentSofa.get(); sofa && body) sofa->GetOutOfSofa(*body);
    ShowAdsOnInteract();
}

void Interact::PauseStep() {
    if (!Input::GetButtonDown(kPauseButton)) return;
    if (LevelScript* level = LevelScript::Instance(Milestones::LevelNumber())) level->OnPauseBtnClicked(0);
}

Routine Interact::SwitchBabyOnlyItemsLayer(bool on) {
    co_await WaitForSeconds(kBabyOnlyItemsDelaySeconds);
    for (const Handle<GameObject>& item : onBabyPickOnlyItems)
        if (GameObject* o = item.get()) o->SetLayer(on ? kInteractLayer : kOutOfReachLayer);
}

void Interact::DeactivateDropButton() {
    isHoldingItem = false;
    isCarryingBaby = false;
    heldObject.reset();
    heldItemKind.clear();
    Show(dropItemButton, false);
}

void Interact::DeactivateStandUpButton() { Show(watchingTVButton, false); }

void Interact::ShowAdsOnInteract() {
    // A level started on its own (no menu before it) has no ads facade; nothing to ask then.
    if (AdsController* ads = AdsController::instance.get()) ads->ShowInterstitialsAds();
}

void Interact::SetHand(bool shown) { Show(handImageObj, shown); }

void Interact::SetLabel(const char* text) {
    Text* label = interactionDesc.get();
    if (label && label->text() != text) label->SetText(text);
}

bool Interact::HasHoldPoint(const Handle<GameObject>& point, const char* name) const {
    if (point) return true;
    // Scene error: without the node the item would have nowhere to go; the tap does nothing.
    Log::Line(std::string("Interact on '") + gameObject().name() + "': hold point " + name +
              " is not set");
    return false;
}

GameObject* Interact::PlayerBody() {
    GameObject* body = gameObject().parent();
    if (!body && !reportedNoBody_) {
        reportedNoBody_ = true;
        Log::Line("Interact on '" + gameObject().name() + "': the view has no player body");
    }
    return body;
}

}  // namespace lh
