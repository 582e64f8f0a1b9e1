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

}  // namespace lh::house
