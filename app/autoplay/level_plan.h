#pragma once
// What a player does next in each level: from the level, its step and what the player holds,
// the one thing to do now (use an object, close a door from outside a room, walk into a place,
// or wait). The checklist's order is the level's; this is how a person would work through it.
#include <string>

namespace lh::autoplay {

struct Goal {
    enum class Kind { Use, CloseDoorFromOutside, WalkInto, Wait };
    Kind kind = Kind::Wait;
    std::string target;  // object name: the thing to use, the door, the trigger volume
    bool operator==(const Goal&) const = default;
};

struct PlayerHands {
    bool carryingBaby = false;
    std::string item;  // "milkBottle", "babyDiaper", "magicWand" or empty
};

Goal NextGoal(int level, int step, const PlayerHands& hands);
const char* KindName(Goal::Kind kind);

}  // namespace lh::autoplay
