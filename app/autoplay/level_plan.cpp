#include "app/autoplay/level_plan.h"

namespace lh::autoplay {

namespace {

using K = Goal::Kind;

Goal Use(const char* what) { return {K::Use, what}; }

// Bring the item, then use it on the baby.
Goal WithItemOnBaby(const PlayerHands& h, const char* kind, const char* item) {
    return h.item == kind ? Use("Baby") : Use(item);
}

// Pick the baby up, then put it on the furniture.
Goal CarryBabyTo(const PlayerHands& h, const char* furniture) {
    return h.carryingBaby ? Use(furniture) : Use("Baby");
}

Goal CloseNursery() { return {K::CloseDoorFromOutside, "BedroomDoor"}; }
Goal WalkInto(int index) { return {K::WalkInto, "EventTrigger" + std::to_string(index)}; }

Goal LevelOne(int step, const PlayerHands& h) {
    switch (step) {
        case 1: return Use("MilkBottle");
        case 2: return WithItemOnBaby(h, "milkBottle", "MilkBottle");
        case 3: return CarryBabyTo(h, "ChangingDesk");
        case 4: return Use("Diaper");
        case 5: return WithItemOnBaby(h, "babyDiaper", "Diaper");
        case 6: return CarryBabyTo(h, "BabyBed");
        case 7: return Use("BedroomLightSwitch");
        case 8: return CloseNursery();
        case 9: return Use("Sofa");
        case 10: return WalkInto(1);
        case 11: return WalkInto(2);
        case 12: return CarryBabyTo(h, "BabyBed");
        case 13: return Use("BedroomLightSwitch");
        case 14: return CloseNursery();
        case 15: return Use("Sofa");
        default: return {};
    }
}

Goal LevelTwo(int step, const PlayerHands& h) {
    switch (step) {
        case 1: return Use("MilkBottle");
        case 2: return Use("KitchenLightSwitch");
        case 3: return WithItemOnBaby(h, "milkBottle", "MilkBottle");
        case 4: return CarryBabyTo(h, "ChangingDesk");
        case 5: return Use("Diaper");  // it flies off upstairs
        case 6: return Use("Diaper");  // follow it and pick it up where it lands
        case 7: return WithItemOnBaby(h, "babyDiaper", "Diaper");
        case 8: return CarryBabyTo(h, "BabyBed");
        case 9: return Use("BedroomLightSwitch");
        case 10: return CloseNursery();
        case 11: return Use("Sofa");
        default: return {};
    }
}

Goal LevelThree(int step, const PlayerHands& h) {
    switch (step) {
        case 1: return Use("Sofa");
        case 2: return WalkInto(2);
        case 3: return Use("BedroomLightSwitch");
        case 4: return CloseNursery();
        case 5: return WalkInto(1);
        case 6: return Use("MilkBottle");
        case 7: return WithItemOnBaby(h, "milkBottle", "MilkBottle");
        case 8: return CarryBabyTo(h, "ChangingDesk");
        case 9: return Use("Diaper");
        case 10: return Use("MagicWand");
        case 11: return WalkInto(3);
        case 12: return h.carryingBaby ? WalkInto(4) : Use("Baby");  // carry the baby up to bed
        case 13: return WalkInto(5);
        default: return {};
    }
}

}  // namespace

Goal NextGoal(int level, int step, const PlayerHands& hands) {
    switch (level) {
        case 1: return LevelOne(step, hands);
        case 2: return LevelTwo(step, hands);
        case 3: return LevelThree(step, hands);
        default: return {};
    }
}

const char* KindName(Goal::Kind kind) {
    switch (kind) {
        case K::Use: return "use";
        case K::CloseDoorFromOutside: return "close_door";
        case K::WalkInto: return "walk_into";
        case K::Wait: return "wait";
    }
    return "wait";
}

}  // namespace lh::autoplay
