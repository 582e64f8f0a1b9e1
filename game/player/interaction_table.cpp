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
constexpr HandIcon kShown = HandIcon::Shown;
constexpr HandIcon kHidden = HandIcon::Hidden;
constexpr HandIcon kAsItWas = HandIcon::Unchanged;
constexpr Choice kNothing{};

constexpr std::string_view kMilkBottle = "milkBottle";
constexpr std::string_view kBabyDiaper = "babyDiaper";

bool HandsFree(const CarryState& c) { return !c.holdingItem && !c.carryingBaby; }

// A row: the component the target must carry, the condition on what the player has in hand,
// and, when both hold, what the tap does and what the label and the hand icon say.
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
         if (door.isLocked) return Choice{A::None, "LOCKED", kHidden};
         if (!door.isOpened) return Choice{A::OpenDoor, "Open the Door", kShown};
         if (door.isCloseable) return Choice{A::CloseDoor, "Close the Door", kShown};
         return kNothing;
     }},
    // The fridge ignores a tap while open or not interactable.
    {[](const GameObject& t, const CarryState&) { return Has<FridgeHandler>(t); },
     [](const GameObject& t, const CarryState&) {
         const FridgeHandler& fridge = The<FridgeHandler>(t);
         if (fridge.isOpened) return Choice{A::None, "", kHidden};
         if (!fridge.isInteractable) return Choice{A::None, "", kShown};
         return Choice{A::OpenFridge, "Open the Fridge", kShown};
     }},
    {[](const GameObject& t, const CarryState&) { return Has<SofaHandler>(t); },
     [](const GameObject&, const CarryState&) {
         return Choice{A::SitDown, "Watch TV on Sofa", kShown};
     }},
    {[](const GameObject& t, const CarryState&) { return Has<SwitchLightHandler>(t); },
     [](const GameObject& t, const CarryState&) {
         return Choice{
             A::SwitchLights,
             The<SwitchLightHandler>(t).lightIsON ? "Switch OFF lights" : "Switch ON lights",
             kShown};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<MilkBottleHandler>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         if (The<MilkBottleHandler>(t).isPicked) return Choice{A::None, "", kHidden};
         return Choice{A::PickBottle, "Pick the Bottle", kShown};
     }},
    {[](const GameObject& t, const CarryState& c) { return Has<DiaperHandler>(t) && HandsFree(c); },
     [](const GameObject& t, const CarryState&) {
         if (The<DiaperHandler>(t).isPicked) return Choice{A::None, "", kHidden};
         return Choice{A::PickDiaper, "Pick the Diaper", kShown};
     }},
    // The wand can be picked only once the level makes it interactable.
    {[](const GameObject& t, const CarryState& c) {
         return Has<MagicOrbHandler>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         const MagicOrbHandler& wand = The<MagicOrbHandler>(t);
         if (!wand.isInteractable || wand.isPicked) return kNothing;
         return Choice{A::PickWand, "Pick the Wand", kShown};
     }},
    // Not while the baby is already being lifted into the arms.
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyController>(t) && HandsFree(c);
     },
     [](const GameObject& t, const CarryState&) {
         if (The<BabyController>(t).isPicked) return Choice{A::None, "", kHidden};
         return Choice{A::PickBaby, "Pickup the Baby", kShown};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyChairHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutOnChair, "Put Down the Baby", kShown};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<ChangingDeskHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutOnChangingDesk, "Put Baby On the Table", kShown};
     }},
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyBedHandler>(t) && c.carryingBaby;
     },
     [](const GameObject&, const CarryState&) {
         return Choice{A::PutInBed, "Put Baby in Bed", kShown};
     }},
    // The care actions need the bottle or the diaper; the wand does nothing to the baby.
    {[](const GameObject& t, const CarryState& c) {
         return Has<BabyController>(t) && c.holdingItem;
     },
     [](const GameObject&, const CarryState& c) {
         if (c.heldItemKind == kMilkBottle) return Choice{A::Feed, "Feed the Baby", kShown};
         if (c.heldItemKind == kBabyDiaper)
             return Choice{A::ChangeDiaper, "Change Baby Diaper", kShown};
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
