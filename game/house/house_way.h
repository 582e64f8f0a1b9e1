#pragma once
// The way through the house from one point to another, from its plan (house_layout.h): the
// rooms as the player reads them (house_rooms.h) joined by their doorways and by the stairs.
// The task arrow leads along it, so it points to the doorway to take, not through walls.
#include <optional>

#include "engine/math/math.h"

namespace lh::house {

struct Waypoint {
    Vec3 point{0};        // where to head for now
    bool direct = false;  // true: `point` is the destination itself (same room, or off the plan)
    // While the way leads to the floor in front of a doorway seen along its wall: the doorway,
    // to mark while it is in view (a mark in mid-air beside the door read as "over there").
    std::optional<Vec3> doorway;
};

// The next point to head for on the way from `from` to `to`: `to` itself when both lie in the
// same room (or either lies outside the house), else the middle of the first doorway (or the end
// of the stairs) to pass. A doorway the walker already stands in counts as passed.
Waypoint NextWaypoint(const Vec3& from, const Vec3& to);

}  // namespace lh::house
