#include "app/autoplay/level_plan.h"

#include "game/story/story_table.h"

namespace lh::autoplay {

namespace {

using K = Goal::Kind;

Goal Use(const std::string& what) { return {K::Use, what}; }

// What a carried item is called in the player's hands.
std::string HeldKind(const std::string& item) {
    if (item == "MilkBottle") return "milkBottle";
    if (item == "Diaper") return "babyDiaper";
    if (item == "MagicWand") return "magicWand";
    return item;
}

}  // namespace

Goal NextGoal(const StoryRow* row, const PlayerHands& h) {
    if (!row) return {};
    const DeedMatch& m = row->match;
    // Carry the baby there first (to the furniture, or into the place).
    if (row->bring == "Baby" && !h.carryingBaby) return Use("Baby");
    switch (m.deed) {
        case Deed::EnteredVolume: return {K::WalkInto, m.object};
        case Deed::ClosedDoor: return {K::CloseDoorFromOutside, m.object};
        default: break;
    }
    // Bring the item, then use it on the object.
    if (!row->bring.empty() && row->bring != "Baby" && h.item != HeldKind(row->bring))
        return Use(row->bring);
    return Use(m.object);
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
