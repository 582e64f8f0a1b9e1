#include "game/house/house_way.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "game/house/house_layout.h"
#include "game/house/house_rooms.h"

namespace lh::house {

namespace {

// A walker in a doorway's opening (this near its wall's line, and this near its middle along
// the wall) is walking through it: the way leads on straight through, to a point this far
// beyond the wall, and turns for the next doorway only once the walker is this far past the
// wall (turning in the opening, a walker met the doorway's jamb).
constexpr float kPassedAcross = 0.25f;
constexpr float kPassedAlong = 0.5f;
constexpr float kExitDepth = 0.75f;
constexpr float kThroughDepth = 0.55f;
// Seen along its wall, a doorway is a sliver the walker takes for wall: while the way to it
// turns more than this from its wall's normal, the way first leads to the floor this far in
// front of it, from where it faces the walker.
constexpr float kGlancingDegrees = 55.0f;
constexpr float kApproachDepth = 1.0f;
// The strip in front of the flight's top reached this near: down the flight next.
constexpr float kTopReach = 0.5f;
// Doorway points stand this high above their floor, metres: under the lintel, so what stands
// over one (the task arrow) stays above whatever is drawn in the doorway (a label, the door).
constexpr float kDoorwayHeight = 1.9f;

enum Room { kKitchen, kHall, kLiving, kChanging, kStairHall, kStairs, kLanding, kNursery, kRooms };

struct Passage {
    Room a, b;
    Vec3 at;
    int across = -1;  // the axis across a doorway's wall (0: x, 2: z); -1 for the stairs' ends
};

// A point over the middle of a tread (1 the lowest), at a standing eye's height: the stairs'
// passages stand on the flight, so the way leads onto it and, once on it, along it (the landing
// beside the flight's top is no way down).
Vec3 OnTread(int step) {
    constexpr float kEye = 1.5f;
    const float z = kStairTopZ + (static_cast<float>(kStairSteps - step) + 0.5f) * kStairTread;
    return {(kStairX0 + kStairX1) / 2, static_cast<float>(step) * kStairRise + kEye, z};
}

// Where the flight is taken from the upper floor: the strip in front of its top (along the
// landing the banister closes its side).
Vec3 BeforeTheTop() {
    return {(kStairX0 + kStairX1) / 2, kUpperFloor + 1.5f, kStairTopZ - 0.4f};
}

// Where the flight is left at its foot: the floor in front of it, clear of the banister's end.
Vec3 BeforeTheFoot() { return {(kStairX0 + kStairX1) / 2, 1.5f, kStairFootZ + 0.5f}; }

// The house's rooms form a tree: from the hall every room has one way in.
const std::array<Passage, 7>& Passages() {
    static const std::array<Passage, 7> passages = {{
        {kKitchen, kHall, {kKitchenDoorX0 + kDoorWidth / 2, kDoorwayHeight, kKitchenNorthZ}, 2},
        {kHall, kLiving, {kMidX, kDoorwayHeight, (kHallOpeningZ0 + kHallOpeningZ1) / 2}, 0},
        {kLiving, kChanging, {kWingX, kDoorwayHeight, kChangingDoorZ0 + kDoorWidth / 2}, 0},
        {kLiving,
         kStairHall,
         {kWingX, kDoorwayHeight, (kStairHallOpeningZ0 + kStairHallOpeningZ1) / 2},
         0},
        {kStairHall, kStairs, OnTread(1)},
        // The top tread's back edge, clear of the end of the landing's railing beside it.
        {kStairs, kLanding, OnTread(kStairSteps) - Vec3(0, 0, kStairTread / 2 - 0.08f)},
        {kLanding,
         kNursery,
         {kNurseryDoorX0 + kDoorWidth / 2, kUpperFloor + kDoorwayHeight, kNurseryNorthZ},
         2},
    }};
    return passages;
}

int RoomOf(const Vec3& p) {
    // Over the flight it is the stairs, whatever the height (no floor lies above them).
    if (OnStairs(p)) return kStairs;
    const std::string_view name = RoomNameAt(p);
    if (name == "Kitchen") return kKitchen;
    if (name == "Hall") return kHall;
    if (name == "Living room") return kLiving;
    if (name == "Changing room") return kChanging;
    if (name == "Stair hall" || name == "Stairs") return kStairHall;
    if (name == "Upstairs") return kLanding;
    if (name == "Nursery, upstairs") return kNursery;
    return -1;
}

float FloorDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether `w` stands within `across` of the doorway's wall line, inside its opening.
bool AtDoorway(const Passage& p, const Vec3& w, float across) {
    const int k = p.across, along = k == 0 ? 2 : 0;
    return std::abs(w[k] - p.at[k]) < across && std::abs(w[along] - p.at[along]) < kPassedAlong;
}

// The doorway's middle moved `depth` across its wall: to the side `w` stands on, or away.
Vec3 OffTheDoorway(const Passage& p, const Vec3& w, bool away, float depth = kExitDepth) {
    Vec3 at = p.at;
    const float side = w[p.across] >= p.at[p.across] ? 1.0f : -1.0f;
    at[p.across] += (away ? -side : side) * depth;
    return at;
}

// Whether `w` sees the doorway at a glancing angle, far off its wall's normal.
bool Glancing(const Passage& p, const Vec3& w) {
    const int k = p.across, along = k == 0 ? 2 : 0;
    const float a = std::abs(w[along] - p.at[along]), c = std::abs(w[k] - p.at[k]);
    return a > c * std::tan(kGlancingDegrees * 3.14159265f / 180.0f);
}

}  // namespace

Waypoint NextWaypoint(const Vec3& from, const Vec3& to) {
    const int start = RoomOf(from), goal = RoomOf(to);
    if (start < 0 || goal < 0 || start == goal) return {to, true};
    // Breadth first from the destination, so each room knows its passage toward it.
    std::array<int, kRooms> toward;
    toward.fill(-1);
    std::array<bool, kRooms> seen{};
    std::array<int, kRooms> queue{};
    int head = 0, tail = 0;
    queue[tail++] = goal;
    seen[goal] = true;
    while (head < tail) {
        const int room = queue[head++];
        for (int i = 0; i < static_cast<int>(Passages().size()); ++i) {
            const Passage& p = Passages()[i];
            const int other = p.a == room ? p.b : p.b == room ? p.a : -1;
            if (other < 0 || seen[other]) continue;
            seen[other] = true;
            toward[other] = i;
            queue[tail++] = other;
        }
    }
    if (toward[start] < 0) return {to, true};
    const Passage& first = Passages()[toward[start]];
    // Down the flight to the stair hall: off its foot first, straight ahead.
    if (start == kStairs && (first.a == kStairHall || first.b == kStairHall))
        return {BeforeTheFoot(), false};
    // Down from the upper floor: to the strip in front of the flight's top, then onto it.
    if (start == kLanding && (first.a == kStairs || first.b == kStairs)) {
        if (FloorDistance(from, BeforeTheTop()) > kTopReach) return {BeforeTheTop(), false};
        return {OnTread(kStairSteps - 3), false};
    }
    // Just through a doorway into this room: on straight through, clear of its jambs.
    for (const Passage& p : Passages())
        if (&p != &first && p.across >= 0 && (p.a == start || p.b == start) &&
            AtDoorway(p, from, kThroughDepth))
            return {OffTheDoorway(p, from, false), false};
    // An end of the stairs counts as passed once the walker stands on the flight beside it
    // (from the floor beside it, the flight is still to get onto); a doorway once they stand in
    // it: then straight through it.
    if (first.across < 0) {
        const bool offTheFlight = start != kStairs;
        if (offTheFlight || FloorDistance(from, first.at) > kTopReach) return {first.at, false};
        const int beyond = first.a == start ? first.b : first.a;
        if (beyond == goal) return {to, true};
        return {Passages()[toward[beyond]].at, false};
    }
    if (!AtDoorway(first, from, kPassedAcross)) {
        if (Glancing(first, from)) return {OffTheDoorway(first, from, false, kApproachDepth), false};
        return {first.at, false};
    }
    return {OffTheDoorway(first, from, true), false};
}

}  // namespace lh::house
