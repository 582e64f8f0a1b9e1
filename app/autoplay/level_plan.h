#pragma once
// What a player does next in a level: from the row of the level's story that its step waits
// for, and what the player holds, the one thing to do now (use an object, close a door from
// outside a room, walk into a place, or wait). The order is the story table's; this is how a
// person would do each deed.
#include <string>

namespace lh {
struct StoryRow;
}  // namespace lh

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

// The goal for `row` (null: nothing to do, wait).
Goal NextGoal(const StoryRow* row, const PlayerHands& hands);
const char* KindName(Goal::Kind kind);

}  // namespace lh::autoplay
