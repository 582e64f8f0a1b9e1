#pragma once
// What a tap on the object ahead would do right now. One table of rows (component and
// condition, label, hand icon, action) serves both the context label and the tap, so the label
// never promises what the tap will not do: it is empty whenever the tap would do nothing.
#include <string_view>

#include "engine/core/game_object.h"

namespace lh {

enum class InteractAction {
    None,
    OpenDoor,
    CloseDoor,
    OpenFridge,
    SitDown,
    SwitchLights,
    PickBottle,
    PickDiaper,
    PickWand,
    PickBaby,
    PutOnChair,
    PutOnChangingDesk,
    PutInBed,
    Feed,
    ChangeDiaper,
};

// The hand icon's state a row asks for; Unchanged leaves it as it was.
enum class HandIcon { Shown, Hidden, Unchanged };

struct InteractionChoice {
    InteractAction action = InteractAction::None;
    const char* label = "";  // what the tap does; empty when it does nothing
    HandIcon hand = HandIcon::Unchanged;
};

// What the player has in hand, as the rows' conditions read it.
struct CarryState {
    bool holdingItem = false;
    bool carryingBaby = false;
    std::string_view heldItemKind;  // "milkBottle", "babyDiaper", "magicWand" while holding
};

class InteractionTable {
public:
    // The first row whose component is on `target` itself and whose condition holds decides;
    // a target that no row takes gets no action and an empty label.
    static InteractionChoice Choose(const GameObject& target, const CarryState& carry);
};

}  // namespace lh
