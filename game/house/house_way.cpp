#include "game/house/house_way.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/house/house_layout.h"
#include "game/house/house_rooms.h"

namespace lh::house {

namespace {

// A doorway this near (metres, across the floor) is being walked through: head for the next.
constexpr float kPassedReach = 0.7f;
// Doorway points stand this high above their floor, metres: under the lintel, so what stands
// over one (the task arrow) stays above whatever is drawn in the doorway (a label, the door).
constexpr float kDoorwayHeight = 1.9f;

enum Room { kKitchen, kHall, kLiving, kChanging, kStairHall, kStairs, kLanding, kNursery, kRooms };

struct Passage {
    Room a, b;
    Vec3 at;
};

// A point over the middle of a tread (1 the lowest), at a standing eye's height: the stairs'
// passages stand on the flight, so the way leads onto it and, once on it, along it (the landing
// beside the flight's top is no way down).
Vec3 OnTread(int step) {
    constexpr float kEye = 1.5f;
    const float z = kStairTopZ + (static_cast<float>(kStairSteps - step) + 0.5f) * kStairTread;
    return {(kStairX0 + kStairX1) / 2, static_cast<float>(step) * kStairRise + kEye, z};
}

// The house's rooms form a tree: from the hall every room has one way in.
const std::array<Passage, 7>& Passages() {
    static const std::array<Passage, 7> passages = {{
        {kKitchen, kHall, {kKitchenDoorX0 + kDoorWidth / 2, kDoorwayHeight, kKitchenNorthZ}},
        {kHall, kLiving, {kMidX, kDoorwayHeight, (kHallOpeningZ0 + kHallOpeningZ1) / 2}},
        {kLiving, kChanging, {kWingX, kDoorwayHeight, kChangingDoorZ0 + kDoorWidth / 2}},
        {kLiving,
         kStairHall,
         {kWingX, kDoorwayHeight, (kStairHallOpeningZ0 + kStairHallOpeningZ1) / 2}},
        {kStairHall, kStairs, OnTread(1)},
        {kStairs, kLanding, OnTread(kStairSteps)},
        {kLanding,
         kNursery,
         {kNurseryDoorX0 + kDoorWidth / 2, kUpperFloor + kDoorwayHeight, kNurseryNorthZ}},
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
    // A doorway counts as passed once the walker stands in it; an end of the stairs once they
    // stand on the flight beside it (from the floor beside it, the flight is still to get onto).
    const bool offTheFlight = start != kStairs && (first.a == kStairs || first.b == kStairs);
    if (offTheFlight || FloorDistance(from, first.at) > kPassedReach) return {first.at, false};
    // In the doorway already: the room beyond leads on.
    const int beyond = first.a == start ? first.b : first.a;
    if (beyond == goal) return {to, true};
    return {Passages()[toward[beyond]].at, false};
}

}  // namespace lh::house
