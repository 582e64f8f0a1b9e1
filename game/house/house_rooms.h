#pragma once
// The rooms of the house by the names the player reads on screen ("Kitchen", "Changing room",
// "Nursery, upstairs"), from the plan in house_layout.h.
#include <string_view>

#include "engine/math/math.h"

namespace lh::house {

// The room a world point lies in; "" outside the house.
std::string_view RoomNameAt(const Vec3& p);
// Whether a point is over the flight of stairs.
bool OnStairs(const Vec3& p);
// Where the stairs are walked onto: at their foot in the stair hall (`up`) or at their top on
// the upper floor, a standing eye's height above the floor.
Vec3 StairsEnd(bool up);

}  // namespace lh::house
