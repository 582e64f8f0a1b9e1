#include "game/player/interact.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "engine/physics/static_boxes.h"
#include "game/baby/baby_controller.h"
#include "game/deeds/deeds.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "game/household/diaper_handler.h"
#include "game/household/door_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/sofa_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/household/fridge_handler.h"
#include "game/layers.h"
#include "game/player/interaction_table.h"
#include "game/player/player_controller.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

namespace {
constexpr float kBabyOnlyItemsDelaySeconds = 1.0f;  // game time
// The aim cone is searched on rings of rays around the dot, each ring a step wider; rays on a
// ring lie at most about 1.3 degrees apart, so a bottle at arm's length falls between none.
constexpr int kConeRings = 4;
constexpr int kRaysPerRingStep = 6;  // the first ring has 6 rays, the next 12, ...

constexpr const char* kInteractButton = "Jump";
constexpr const char* kDropButton = "Sprint";
constexpr const char* kStandUpButton = "StandUP";
constexpr const char* kPauseButton = "Pause";

constexpr const char* kMilkBottle = "milkBottle";
constexpr const char* kBabyDiaper = "babyDiaper";
constexpr const char* kMagicWand = "magicWand";

// Before the out-of-reach thing's label: the cue says what it is and what to do first.
constexpr const char* kCloserPrefix = "Come closer \u00b7 ";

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
    SetCloserCue(nullptr);
    Show(interactButton, false);
    Show(dropItemButton, false);
    StartCoroutine(SwitchBabyOnlyItemsLayer(false));
}

void Interact::Update() {
    // While the level is paused the keys under the pause panel act on nothing; only the pause
    // input still toggles.
    if (Time::timeScale() == 0) {
        PauseStep();
        return;
    }
    if (GameObject* target = CastInteractionRay()) {
        Show(interactButton, true);
        if (Input::GetButtonDown(kInteractButton)) DispatchTap(*target, choice_.action);
    }
    if (Input::GetButtonUp(kInteractButton)) ShowAdsOnInteract();
    DropStep();
    BabyDropStep();
    StandUpStep();
    PauseStep();
    ViewLightStep();
}

GameObject* Interact::CastInteractionRay() {
    const Aim aim = AimAhead();
    choice_ = {};
    aimedAt_ = aim.hitName;
    usedName_ = aim.target ? aim.target->name() : std::string();
    SetCloserCue(aim.beyond);
    if (aim.target) {
        UpdateContextLabel(*aim.target);
        return aim.target;
    }
    SetLabel("");
    // An aimable object without the tag leaves the icon and the button as they were; bare
    // space, a wall or furniture has nothing to use.
    if (!aim.hit || !(LayerMask(aim.hit->layer()) & interactLayers)) {
        Show(handImageObj, true);
        Show(interactButton, false);
    }
    return nullptr;
}

Interact::Aim Interact::AimAhead() const {
    const GameObject& view = gameObject();
    Aim aim;
    RaycastHit hit;
    if (Physics::Raycast(view.position(), view.forward(), rayDistance,
                         blockingLayers | interactLayers, &hit) &&
        hit.object) {
        aim.hit = OwningBaby(hit.object);
        const auto* boxes = dynamic_cast<const StaticBoxes*>(hit.collider);
        const std::string& boxName = boxes ? boxes->BoxName(hit.boxIndex) : std::string();
        aim.hitName = boxName.empty() ? aim.hit->name() : boxName;
        aim.target = Usable(aim.hit);
    }
    const float dotAt = aim.hit ? hit.distance : rayDistance;
    if (!aim.target) aim.target = NearMiss(rayDistance, 0, dotAt);
    if (aim.target || !(closerCueDistance > rayDistance)) return aim;
    // Nothing in reach: is something usable in sight a few steps away? The same rules as in
    // reach (the first solid stops the ray, then the cone), only farther.
    if (Physics::Raycast(view.position(), view.forward(), closerCueDistance,
                         blockingLayers | interactLayers, &hit) &&
        hit.object && hit.distance > rayDistance)
        aim.beyond = Usable(OwningBaby(hit.object));
    if (!aim.beyond) aim.beyond = NearMiss(closerCueDistance, rayDistance, closerCueDistance);
    return aim;
}

GameObject* Interact::Usable(GameObject* hit) const {
    if (!hit || !hit->CompareTag(interactTag) || !(LayerMask(hit->layer()) & interactLayers))
        return nullptr;
    return hit;
}

GameObject* Interact::NearMiss(float reach, float from, float dotAt) const {
    if (!(aimConeDegrees > 0)) return nullptr;
    const GameObject& view = gameObject();
    const Vec3 origin = view.position(), forward = view.forward();
    const Vec3 right = view.right(), up = view.up();
    float coneDegrees = aimConeDegrees;
    if (aimConeMinRadius > 0 && dotAt > 0)
        coneDegrees = std::clamp(glm::degrees(std::atan(aimConeMinRadius / dotAt)), aimConeDegrees,
                                 std::max(aimConeDegrees, kMaxAimConeDegrees));
    // Most frames the dot is on a wall with nothing usable anywhere near: one look at the
    // bounding boxes of what lies around the cone then spares its rays.
    const Vec3 spread(reach * std::sin(glm::radians(coneDegrees)));
    const Vec3 end = origin + forward * reach;
    if (!Physics::AnyColliderNear(glm::min(origin, end) - spread, glm::max(origin, end) + spread,
                                  interactLayers))
        return nullptr;
    const CarryState carry{isHoldingItem, isCarryingBaby, heldItemKind};
    // Ring by ring outwards: the first ring that meets something with a row to offer wins, and
    // on it the nearest such hit. Every ray stops at the first solid, so a wall hides what is
    // behind it from the cone as from the dot.
    for (int ring = 1; ring <= kConeRings; ++ring) {
        const float angle = glm::radians(coneDegrees * static_cast<float>(ring) / kConeRings);
        const int rays = kRaysPerRingStep * ring;
        GameObject* best = nullptr;
        float bestDistance = 0;
        for (int i = 0; i < rays; ++i) {
            const float around = glm::two_pi<float>() * static_cast<float>(i) / rays;
            const Vec3 dir = forward * std::cos(angle) +
                             (right * std::cos(around) + up * std::sin(around)) * std::sin(angle);
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, reach, blockingLayers | interactLayers, &hit) ||
                !hit.object || hit.distance < from)
                continue;
            GameObject* candidate = Usable(OwningBaby(hit.object));
            if (!candidate || (best && hit.distance >= bestDistance)) continue;
            if (*InteractionTable::Choose(*candidate, carry).label == '\0') continue;
            best = candidate;
            bestDistance = hit.distance;
        }
        if (best) return best;
    }
    return nullptr;
}

void Interact::SetCloserCue(GameObject* beyond) {
    closerText_.clear();
    if (beyond) {
        // Only for something a tap would act on: a locked door says nothing from afar.
        const InteractionChoice row =
            InteractionTable::Choose(*beyond, {isHoldingItem, isCarryingBaby, heldItemKind});
        if (row.action != InteractAction::None)
            closerText_ = kCloserPrefix + std::string(row.label);
    }
    Text* cue = closerCue.get();
    if (cue && cue->text() != closerText_) cue->SetText(closerText_);
}

void Interact::UpdateContextLabel(GameObject& target) {
    choice_ = InteractionTable::Choose(target, {isHoldingItem, isCarryingBaby, heldItemKind});
    if (choice_.hand != HandIcon::Unchanged) SetHand(choice_.hand == HandIcon::Shown);
    SetLabel(choice_.label);
}

void Interact::DispatchTap(GameObject& target, InteractAction action) {
    switch (action) {
        case InteractAction::None: break;
        case InteractAction::OpenDoor: target.GetComponent<DoorHandler>()->OpenTheDoor(); break;
        case InteractAction::CloseDoor: target.GetComponent<DoorHandler>()->CloseThedoor(); break;
        case InteractAction::OpenFridge: target.GetComponent<FridgeHandler>()->OpenTheFrigo(); break;
        case InteractAction::SitDown: SitDown(*target.GetComponent<SofaHandler>()); break;
        case InteractAction::SwitchLights:
            target.GetComponent<SwitchLightHandler>()->SwitchLights();
            break;
        case InteractAction::PickBottle:
            if (!HasHoldPoint(milkBottlePos, "milkBottlePos")) return;
            heldObject = target.handle();
            Show(dropItemButton, true);
            isHoldingItem = true;
            heldItemKind = kMilkBottle;
            target.GetComponent<MilkBottleHandler>()->PickTheBottle(*milkBottlePos);
            break;
        case InteractAction::PickDiaper:
            if (!HasHoldPoint(diaperPos, "diaperPos")) return;
            heldObject = target.handle();
            // The level may turn the pick into its scripted event: then nothing is held.
            if (target.GetComponent<DiaperHandler>()->PickTheDiaper(*diaperPos)) {
                Show(dropItemButton, true);
                isHoldingItem = true;
                heldItemKind = kBabyDiaper;
            }
            break;
        case InteractAction::PickWand:
            // No drop button: the wand stays held until a level script takes it.
            if (!HasHoldPoint(magicWandPos, "magicWandPos")) return;
            heldObject = target.handle();
            // Held only once it is really in hand: the wand ignores a pick before the level allows it.
            if (target.GetComponent<MagicOrbHandler>()->PickTheWand(*magicWandPos)) {
                isHoldingItem = true;
                heldItemKind = kMagicWand;
            }
            break;
        case InteractAction::PickBaby:
            PickUpBaby(target, *target.GetComponent<BabyController>());
            break;
        case InteractAction::PutOnChair:
        case InteractAction::PutOnChangingDesk:
        case InteractAction::PutInBed: PutDownBaby(target); break;
        case InteractAction::Feed:
        case InteractAction::ChangeDiaper:
            FeedOrChange(*target.GetComponent<BabyController>());
            break;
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
    isSeated = false;
    Show(watchingTVButton, false);
    GameObject* body = PlayerBody();
    if (SofaHandler* sofa = currentSofa.get(); sofa && body) sofa->GetOutOfSofa(*body);
    ShowAdsOnInteract();
}

void Interact::PauseStep() {
    if (!Input::GetButtonDown(kPauseButton)) return;
    DeedInbox::Report(gameObject(), Deed::AskedPause);
}

void Interact::ViewLightStep() {
    Light* light = viewLight.get();
    const bool on = isHoldingItem || isCarryingBaby;
    if (light && light->enabled() != on) light->SetEnabled(on);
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

void Interact::DeactivateStandUpButton() {
    // Off the sofa, whoever sent the player back: the state says so too.
    isSeated = false;
    Show(watchingTVButton, false);
}

nlohmann::json Interact::Describe() const {
    auto shown = [](const Handle<GameObject>& o) { return o && o->activeSelf(); };
    const Text* label = interactionDesc.get();
    auto nameOrNull = [](const std::string& name) {
        return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
    };
    return {{"label", label ? label->text() : ""},
            {"hand", shown(handImageObj)},
            {"button", shown(interactButton)},
            {"holding", isHoldingItem},
            {"carryingBaby", isCarryingBaby},
            {"heldItem", isHoldingItem ? nlohmann::json(heldItemKind) : nlohmann::json(nullptr)},
            {"seated", isSeated},
            {"target", nameOrNull(aimedAt_)},
            {"useTarget", nameOrNull(usedName_)},
            {"closer", closerText_}};
}

void Interact::ShowAdsOnInteract() {
    // A level started on its own (no menu before it) has no ads facade; nothing to ask then.
    if (AdsController* facade = ads.get()) facade->ShowInterstitialsAds();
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
