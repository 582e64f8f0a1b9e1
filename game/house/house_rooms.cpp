#include "game/house/house_rooms.h"

#include "game/house/house_layout.h"

namespace lh::house {

namespace {
// A point this far above a floor's top still stands on it (what lies on a shelf, the player's
// eye), metres; below the upper floor minus this it is downstairs.
constexpr float kUpstairsFrom = kUpperFloor - 0.3f;
}  // namespace

bool OnStairs(const Vec3& p) {
    const float foot = kStairTopZ + static_cast<float>(kStairSteps) * kStairTread;
    return p.x >= kStairX0 && p.x <= kStairX1 && p.z >= kStairTopZ && p.z <= foot;
}

Vec3 StairsEnd(bool up) {
    constexpr float kEye = 1.5f;   // metres above the floor
    constexpr float kOff = 0.45f;  // off the flight's end, metres
    const float x = (kStairX0 + kStairX1) / 2;
    const float foot = kStairTopZ + static_cast<float>(kStairSteps) * kStairTread;
    return up ? Vec3(x, kEye, foot + kOff) : Vec3(x, kUpperFloor + kEye, kStairTopZ - kOff);
}

std::string_view RoomNameAt(const Vec3& p) {
    const bool inWing = p.x >= kWestX && p.x < kWingX;
    if (inWing && p.z >= kSouthZ && p.z < kWingNorthZ) {
        const bool onStairs = p.x < kStairX1 && p.z > kStairTopZ && p.z < kWingNorthZ;
        if (p.y >= kUpstairsFrom) return p.z < kNurseryNorthZ ? "Nursery, upstairs" : "Upstairs";
        if (onStairs && p.y > kStairRise * 2) return "Stairs";
        return p.z < kChangingNorthZ ? "Changing room" : "Stair hall";
    }
    if (p.x >= kWingX && p.x < kMidX && p.z >= kSouthZ && p.z < kWingNorthZ) return "Living room";
    if (p.x >= kMidX && p.x <= kEastX && p.z >= kSouthZ && p.z < kKitchenNorthZ) return "Kitchen";
    if (p.x >= kMidX && p.x <= kEastX && p.z >= kKitchenNorthZ && p.z <= kHallNorthZ) return "Hall";
    return "";
}

}  // namespace lh::house
