#include "game/player/interaction_table.h"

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
#include "game/household/fridge_handler.h"

namespace lh {

namespace {

using Choice = InteractionChoice;
using A = InteractAction;
constexpr Choice kNothing{};

constexpr std::string_view kMilkBottle = "milkBottle";
constexpr std::string_view kBabyDiaper = "babyDiaper";

bool HandsFree(const CarryState& c) { return !c.holdingItem && !c.carryingBaby; }

// A row: the component the target must carry, the condition on what the player has in hand,
// and, when both hold, what the tap does and what the label says.
struct Row {
    bool (*applies)(const GameObject& target, const CarryState& carry);
    Choice (*choose)(const GameObject& target, const CarryState& carry);
};

template <class T>
const T& The(const GameObject& target) {
    return *target.GetComponent<T>();
}

template <class T>
bool Has(const GameObject& target) {
    return target.GetComponent<T>() != nullptr;
}

// In the order of the tap's dispatch; every household object carries one of these components,
// so the order decides only for a target that carries several.
const Row kRows[] = {
    // Doors: a door that may not be closed again takes no tap once open.
    {[](const GameObject& t, const CarryState&) { return Has<DoorHandler>(t); },
     [](const GameObject& t, const CarryState&) {
         const DoorHandler& door = The<DoorHandler>(t);
         if (door.isLocked) return Choice{A::None, "LOCKED"};
         if (!door.isOpened) return Choice{A::OpenDoor, "Open the Door"};
         if (door.isCloseable) return Choice{A::CloseDoor, "Close the Door"};
         return kNothing;
     }},
    // The fridge ignores a tap while open or not interactable.
    {[](const GameObject& t, const CarryState&) { return Has<FridgeHandler>(t); },
     [](const GameObject& t, const CarryState&) {
         const FridgeHandler& fridge = The<FridgeHandler>(t);
         if (fridge.isOpened) return Choice{A::None, ""};
         if (!fridge.isInteractable) return Choice{A::None, ""};
         return Choice{A::OpenFridge, "Open the Fridge"};
     }},
    {[](const GameObject& t, const CarryState&) { return Has<SofaHandler>(t); },
     [](const GameObject&, const CarryState&) {
         return Choice{A::SitDown, "Watch TV on Sofa"};
     }},
    {[](const GameObject& t, const CarryState&) { return Has<SwitchLightHandler>(t); },
     [](const GameObject& t, const CarryState&) {
         return Choice{A::SwitchLights, The<SwitchLightHandler>(t).lightIsON ? "Switch OFF lights"
                                                                             : "Switch ON lights"};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<MilkBottleHandler>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         if (The<MilkBottleHandler>(t).isPicked) return Choice{A::None, ""};
         return Choice{A::PickBottle, "Pick the Bottle"};
     }},
    {[](const GameObject& t, const CarryState& c) { return Has<DiaperHandler>(t) && HandsFree(c); },
     [](const GameObject& t, const CarryState&) {
         if (The<DiaperHandler>(t).isPicked) return Choice{A::None, ""};
         return Choice{A::PickDiaper, "Pick the Diaper"};
     }},
    // The wand can be picked only once the level makes it interactable.
    {[](const GameObject& t, const CarryState& c) {
         return Has<MagicOrbHandler>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         const MagicOrbHandler& wand = The<MagicOrbHandler>(t);
         if (!wand.isInteractable || wand.isPicked) return kNothing;
         return Choice{A::PickWand, "Pick the Wand"};
     }},
    // Not while the baby is already being lifted into the arms.
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyController>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         if (The<BabyController>(t).isPicked) return Choice{A::None, ""};
         return Choice{A::PickBaby, "Pickup the Baby"};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyChairHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutOnChair, "Put Down the Baby"};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<ChangingDeskHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutOnChangingDesk, "Put Baby On the Table"};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyBedHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutInBed, "Put Baby in Bed"};
     }},
    // The care actions need the bottle or the diaper; the wand does nothing to the baby.
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyController>(t) && c.holdingItem;
     },
     [](const GameObject&, const CarryState& c) {
         if (c.heldItemKind == kMilkBottle) return Choice{A::Feed, "Feed the Baby"};
         if (c.heldItemKind == kBabyDiaper) return Choice{A::ChangeDiaper, "Change Baby Diaper"};
         return kNothing;
     }},
};

}  // namespace

InteractionChoice InteractionTable::Choose(const GameObject& target, const CarryState& carry) {
    for (const Row& row : kRows)
        if (row.applies(target, carry)) return row.choose(target, carry);
    return kNothing;
}

}  // namespace lh
