// The house's shell: floors, walls with their doorways and windows, ceilings, the upper floor
// with its stairwell, the stairs and the railings.
#include "game/house/house_shell.h"

#include <cmath>
#include <string>

#include "game/house/house_layout.h"

namespace lh {

using namespace house;

namespace {

// Wall colours per room.
constexpr Vec4 kKitchenWall{0.70f, 0.76f, 0.66f, 1};   // sage
constexpr Vec4 kLivingWall{0.82f, 0.68f, 0.56f, 1};    // warm terracotta
constexpr Vec4 kHallWall{0.80f, 0.74f, 0.64f, 1};      // oatmeal
constexpr Vec4 kChangingWall{0.66f, 0.74f, 0.84f, 1};  // baby blue
constexpr Vec4 kNurseryWall{0.86f, 0.70f, 0.76f, 1};   // rose
constexpr Vec4 kOutside{0.30f, 0.28f, 0.30f, 1};       // render seen only through windows

// The treads a shade lighter than the dark furniture wood, so each step reads at night.
constexpr Vec4 kStairWood{0.52f, 0.36f, 0.23f, 1};

constexpr float kSlab = 0.1f;        // floor and ceiling thickness, metres
constexpr float kWindowSill = 1.0f;  // metres above the floor
constexpr float kWindowTop = 2.0f;
constexpr float kFrameBar = 0.05f;  // window frame and mullion width, metres
constexpr float kRailHeight = 0.9f;
constexpr float kRailBar = 0.05f;
constexpr float kStairOpeningTop = 2.3f;

struct WindowDef {
    const char* name;
    bool alongX;  // the wall runs along X (the window faces +-Z)
    float at;     // the wall's line
    float from, to;
    float floorY;
    float sill = kWindowSill, top = kWindowTop;  // above floorY
    bool interior = false;  // clear glass between two rooms (the night outside is dark glass)
};

// Glass between the hall and the kitchen: a window beside the kitchen door and a fanlight over
// it, so the hall sees into the kitchen (and what happens there at night).
constexpr float kFanlightSill = kDoorHeight + 0.07f, kFanlightTop = 2.55f;
constexpr float kHallSideWindowX0 = 0.45f, kHallSideWindowX1 = 1.2f;
constexpr float kHallSideWindowSill = 0.95f;
constexpr Vec4 kClearGlass{0.75f, 0.85f, 0.95f, 0.12f};

const WindowDef kWindows[] = {
    {"KitchenWindow", true, kSouthZ, 1.4f, 2.6f, 0},
    {"KitchenSideWindow", false, kEastX, 0.6f, 1.6f, 0},
    {"HallWindow", false, kEastX, 7.2f, 8.6f, 0},
    {"HallWestWindow", false, kMidX, 9.0f, 10.2f, 0},
    {"LivingWindow", true, kWingNorthZ, -2.5f, -0.9f, 0},
    {"ChangingWindow", false, kWestX, -0.6f, 0.4f, 0},
    {"NurseryWindow", false, kWestX, -1.2f, -0.2f, kUpperFloor},
    {"LandingWindow", true, kWingNorthZ, -4.8f, -3.8f, kUpperFloor},
    {"KitchenHallWindow", true, kKitchenNorthZ, kHallSideWindowX0, kHallSideWindowX1, 0,
     kHallSideWindowSill, kDoorHeight, true},
    {"KitchenFanlight", true, kKitchenNorthZ, kKitchenDoorX0, kKitchenDoorX0 + kDoorWidth, 0,
     kFanlightSill, kFanlightTop, true},
};

WallOpening WindowHole(float from, float to) { return {from, to, kWindowSill, kWindowTop}; }
WallOpening Doorway(float from, float to, float top = kDoorHeight) { return {from, to, 0, top}; }

void Window(HouseKit& kit, const WindowDef& w) {
    const float y0 = w.floorY + w.sill, y1 = w.floorY + w.top;
    const float mid = (w.from + w.to) / 2, len = w.to - w.from, h = y1 - y0;
    auto at = [&](float along, float y, float across) {
        return w.alongX ? Vec3(along, y, w.at + across) : Vec3(w.at + across, y, along);
    };
    auto size = [&](float along, float y, float across) {
        return w.alongX ? Vec3(along, y, across) : Vec3(across, y, along);
    };
    MeshMaterial glass;
    glass.baseColour = w.interior ? kClearGlass : palette::kGlass;
    glass.emissive = w.interior ? Vec3(0) : palette::kGlassGlow;
    glass.specular = 0.8f;
    kit.Shape(std::string(w.name) + "_glass", MeshShape::kBox, at(mid, (y0 + y1) / 2, 0),
              size(len, h, 0.01f), glass);
    // Nobody walks or reaches through a pane.
    if (w.interior) kit.Block(w.name, at(mid, (y0 + y1) / 2, 0), size(len, h, 0.02f));
    const float depth = HouseKit::kWall + 0.03f;
    kit.Visual(std::string(w.name) + "_head", at(mid, y1 - kFrameBar / 2, 0),
               size(len, kFrameBar, depth), palette::kFrame);
    kit.Visual(std::string(w.name) + "_sill", at(mid, y0 + kFrameBar / 2, 0),
               size(len + 0.1f, kFrameBar, depth + 0.06f), palette::kFrame);
    kit.Visual(std::string(w.name) + "_jambL", at(w.from + kFrameBar / 2, (y0 + y1) / 2, 0),
               size(kFrameBar, h, depth), palette::kFrame);
    kit.Visual(std::string(w.name) + "_jambR", at(w.to - kFrameBar / 2, (y0 + y1) / 2, 0),
               size(kFrameBar, h, depth), palette::kFrame);
    kit.Visual(std::string(w.name) + "_mullion", at(mid, (y0 + y1) / 2, 0),
               size(kFrameBar * 0.6f, h, depth * 0.5f), palette::kFrame);
    kit.Visual(std::string(w.name) + "_transom", at(mid, y0 + h * 0.62f, 0),
               size(len, kFrameBar * 0.6f, depth * 0.5f), palette::kFrame);
}

void Floors(HouseKit& kit) {
    // One slab under everything for the feet; coloured floor skins per room on top of it.
    kit.Block("GroundFloor", {(kWestX + kEastX) / 2, -kSlab / 2, (kSouthZ + kHallNorthZ) / 2},
              {kEastX - kWestX + 0.4f, kSlab, kHallNorthZ - kSouthZ + 0.4f});
    auto floor = [&](const char* name, float x0, float x1, float z0, float z1, float y, Vec4 c) {
        kit.Visual(name, {(x0 + x1) / 2, y - 0.005f, (z0 + z1) / 2}, {x1 - x0, 0.01f, z1 - z0}, c);
    };
    floor("KitchenFloor", kMidX, kEastX, kSouthZ, kKitchenNorthZ, 0, palette::kTileFloor);
    floor("HallFloor", kMidX, kEastX, kKitchenNorthZ, kHallNorthZ, 0, palette::kWoodFloor);
    floor("LivingFloor", kWingX, kMidX, kSouthZ, kWingNorthZ, 0, palette::kWoodFloor);
    floor("ChangingFloor", kWestX, kWingX, kSouthZ, kChangingNorthZ, 0, palette::kLightWood);
    floor("StairHallFloor", kWestX, kWingX, kChangingNorthZ, kWingNorthZ, 0, palette::kWoodFloor);

    // Kitchen tiles get a grid of grout lines so the floor reads as tiles.
    constexpr float kTile = 0.4f;
    for (float x = kMidX + kTile; x < kEastX; x += kTile)
        kit.Visual("KitchenGroutX", {x, 0.001f, (kSouthZ + kKitchenNorthZ) / 2},
                   {0.012f, 0.002f, kKitchenNorthZ - kSouthZ}, {0.5f, 0.48f, 0.45f, 1});
    for (float z = kSouthZ + kTile; z < kKitchenNorthZ; z += kTile)
        kit.Visual("KitchenGroutZ", {(kMidX + kEastX) / 2, 0.001f, z},
                   {kEastX - kMidX, 0.002f, 0.012f}, {0.5f, 0.48f, 0.45f, 1});
}

void Ceilings(HouseKit& kit) {
    // One slab per room, split on the wall line between them: a slab reaching into two rooms is
    // drawn whenever either is seen, its other half hidden over the wall.
    const float gy = kGroundCeiling + kSlab / 2;
    kit.Solid("KitchenCeiling", {(kMidX + kEastX) / 2, gy, (kSouthZ + kKitchenNorthZ) / 2},
              {kEastX - kMidX, kSlab, kKitchenNorthZ - kSouthZ}, palette::kCeiling);
    kit.Solid("HallCeiling", {(kMidX + kEastX) / 2, gy, (kKitchenNorthZ + kHallNorthZ) / 2},
              {kEastX - kMidX, kSlab, kHallNorthZ - kKitchenNorthZ}, palette::kCeiling);
    kit.Solid("LivingCeiling", {(kWingX + kMidX) / 2, gy, (kSouthZ + kWingNorthZ) / 2},
              {kMidX - kWingX, kSlab, kWingNorthZ - kSouthZ}, palette::kCeiling);

    // The upper floor: nursery and strip, and the landing beside the stairwell.
    const float uy = kUpperFloor - kSlab / 2;
    kit.Solid("UpperFloorSouth", {(kWestX + kWingX) / 2, uy, (kSouthZ + kStairTopZ) / 2},
              {kWingX - kWestX, kSlab, kStairTopZ - kSouthZ}, palette::kCeiling);
    kit.Solid("UpperFloorLanding", {(kStairX1 + kWingX) / 2, uy, (kStairTopZ + kWingNorthZ) / 2},
              {kWingX - kStairX1, kSlab, kWingNorthZ - kStairTopZ}, palette::kCeiling);
    kit.Visual("NurseryCarpet",
               {(kWestX + kWingX) / 2, kUpperFloor + 0.003f, (kSouthZ + kNurseryNorthZ) / 2},
               {kWingX - kWestX, 0.006f, kNurseryNorthZ - kSouthZ}, palette::kCarpet);
    kit.Visual("LandingFloor",
               {(kWestX + kWingX) / 2, kUpperFloor + 0.003f, (kNurseryNorthZ + kStairTopZ) / 2},
               {kWingX - kWestX, 0.006f, kStairTopZ - kNurseryNorthZ}, palette::kWoodFloor);
    kit.Visual("LandingFloorNorth",
               {(kStairX1 + kWingX) / 2, kUpperFloor + 0.003f, (kStairTopZ + kWingNorthZ) / 2},
               {kWingX - kStairX1, 0.006f, kWingNorthZ - kStairTopZ}, palette::kWoodFloor);
    const float cy = kUpperCeiling + kSlab / 2;
    kit.Solid("UpperCeiling", {(kWestX + kWingX) / 2, cy, (kSouthZ + kNurseryNorthZ) / 2},
              {kWingX - kWestX, kSlab, kNurseryNorthZ - kSouthZ}, palette::kCeiling);
    kit.Solid("LandingCeiling", {(kWestX + kWingX) / 2, cy, (kNurseryNorthZ + kWingNorthZ) / 2},
              {kWingX - kWestX, kSlab, kWingNorthZ - kNurseryNorthZ}, palette::kCeiling);
}

void Walls(HouseKit& kit) {
    const float gh = kGroundCeiling, top = kUpperCeiling;
    // Outer walls (the outside face is never seen except through the windows).
    kit.WallAlongX("SouthWallWing", kSouthZ, kWestX, kWingX, 0, kUpperFloor, {}, kOutside,
                   kChangingWall);
    kit.WallAlongX("SouthWallNursery", kSouthZ, kWestX, kWingX, kUpperFloor, top, {}, kOutside,
                   kNurseryWall);
    kit.WallAlongX("SouthWallLiving", kSouthZ, kWingX, kMidX, 0, gh, {}, kOutside, kLivingWall);
    kit.WallAlongX("SouthWallKitchen", kSouthZ, kMidX, kEastX, 0, gh, {WindowHole(1.4f, 2.6f)},
                   kOutside, kKitchenWall);
    kit.WallAlongZ("EastWall", kEastX, kSouthZ, kKitchenNorthZ, 0, gh, {WindowHole(0.6f, 1.6f)},
                   kKitchenWall, kOutside);
    kit.WallAlongZ("EastWallHall", kEastX, kKitchenNorthZ, kHallNorthZ, 0, gh,
                   {WindowHole(7.2f, 8.6f)}, kHallWall, kOutside);
    kit.WallAlongX("HallNorthWall", kHallNorthZ, kMidX, kEastX, 0, gh, {Doorway(1.6f, 2.6f, 2.1f)},
                   kHallWall, kOutside);
    kit.WallAlongX("LivingNorthWall", kWingNorthZ, kWingX, kMidX, 0, gh, {WindowHole(-2.5f, -0.9f)},
                   kLivingWall, kOutside);
    kit.WallAlongX("WingNorthWall", kWingNorthZ, kWestX, kWingX, 0, kUpperFloor, {}, kHallWall,
                   kOutside);
    kit.WallAlongX("LandingNorthWall", kWingNorthZ, kWestX, kWingX, kUpperFloor, top,
                   {WindowHole(-4.8f, -3.8f)}, kHallWall, kOutside);
    // The west wall is painted per room: changing room and stair hall below, nursery and
    // landing above.
    kit.WallAlongZ("WestWallChanging", kWestX, kSouthZ, kChangingNorthZ, 0, kUpperFloor,
                   {WindowHole(-0.6f, 0.4f)}, kOutside, kChangingWall);
    kit.WallAlongZ("WestWallStairs", kWestX, kChangingNorthZ, kWingNorthZ, 0, kUpperFloor, {},
                   kOutside, kHallWall);
    kit.WallAlongZ("WestWallNursery", kWestX, kSouthZ, kNurseryNorthZ, kUpperFloor, top,
                   {WindowHole(-1.2f, -0.2f)}, kOutside, kNurseryWall);
    kit.WallAlongZ("WestWallLanding", kWestX, kNurseryNorthZ, kWingNorthZ, kUpperFloor, top, {},
                   kOutside, kHallWall);

    // Inner walls.
    kit.WallAlongZ("KitchenLivingWall", kMidX, kSouthZ, kKitchenNorthZ, 0, gh, {}, kLivingWall,
                   kKitchenWall);
    kit.WallAlongZ("HallLivingWall", kMidX, kKitchenNorthZ, kHallNorthZ, 0, gh,
                   {Doorway(kHallOpeningZ0, kHallOpeningZ1, 2.3f), WindowHole(9.0f, 10.2f)},
                   kLivingWall, kHallWall);
    kit.WallAlongX("KitchenHallWall", kKitchenNorthZ, kMidX, kEastX, 0, gh,
                   {Doorway(kKitchenDoorX0, kKitchenDoorX0 + kDoorWidth, kFanlightTop),
                    {kHallSideWindowX0, kHallSideWindowX1, kHallSideWindowSill, kDoorHeight}},
                   kKitchenWall, kHallWall);
    // The bar between the kitchen door and its fanlight.
    kit.Solid("KitchenFanlightBar",
              {kKitchenDoorX0 + kDoorWidth / 2, (kDoorHeight + kFanlightSill) / 2, kKitchenNorthZ},
              {kDoorWidth, kFanlightSill - kDoorHeight, HouseKit::kWall}, palette::kFrame);
    kit.WallAlongZ("WingWallChanging", kWingX, kSouthZ, kChangingNorthZ, 0, kUpperFloor,
                   {Doorway(kChangingDoorZ0, kChangingDoorZ0 + kDoorWidth)}, kChangingWall,
                   kLivingWall);
    kit.WallAlongZ("WingWallStairs", kWingX, kChangingNorthZ, kWingNorthZ, 0, kUpperFloor,
                   {Doorway(kStairHallOpeningZ0, kStairHallOpeningZ1, kStairOpeningTop)}, kHallWall,
                   kLivingWall);
    // Above the living room's ceiling the wing's wall goes on up to the roof.
    kit.WallAlongZ("WingWallNursery", kWingX, kSouthZ, kNurseryNorthZ, kUpperFloor, top, {},
                   kNurseryWall, kLivingWall);
    kit.WallAlongZ("WingWallLanding", kWingX, kNurseryNorthZ, kWingNorthZ, kUpperFloor, top, {},
                   kHallWall, kLivingWall);
    kit.WallAlongX("ChangingNorthWall", kChangingNorthZ, kWestX, kWingX, 0, kWingCeiling, {},
                   kChangingWall, kHallWall);
    kit.WallAlongX("NurseryNorthWall", kNurseryNorthZ, kWestX, kWingX, kUpperFloor, top,
                   {Doorway(kNurseryDoorX0, kNurseryDoorX0 + kDoorWidth)}, kNurseryWall, kHallWall);

    for (const WindowDef& w : kWindows) Window(kit, w);
}

void Stairs(HouseKit& kit) {
    const float width = kStairX1 - kStairX0, x = (kStairX0 + kStairX1) / 2;
    for (int i = 1; i <= kStairSteps; ++i) {
        // Solid blocks from the ground up: step 12 meets the upper floor's edge.
        const float z0 = kStairTopZ + static_cast<float>(kStairSteps - i) * kStairTread;
        const float h = static_cast<float>(i) * kStairRise;
        kit.Solid("Step" + std::to_string(i), {x, h / 2, z0 + kStairTread / 2},
                  {width, h, kStairTread}, kStairWood);
        kit.Visual("StepNose" + std::to_string(i), {x, h - 0.01f, z0 + 0.02f},
                   {width, 0.025f, 0.05f}, palette::kLightWood);
    }
    // Banister on the open side of the stairs, following the flight; it also keeps the player
    // from stepping off the side higher up.
    const float flight = static_cast<float>(kStairSteps) * kStairTread;
    const float rise = static_cast<float>(kStairSteps) * kStairRise;
    const float slope = glm::degrees(std::atan2(rise, flight));
    const float zMid = kStairTopZ + flight / 2;
    const float yMid = rise / 2 + kRailHeight;
    const float railLength = std::sqrt(flight * flight + rise * rise);
    MeshMaterial wood;
    wood.baseColour = palette::kDarkWood;
    // The flight climbs toward -Z; a positive pitch tips a box's +Z end down.
    kit.Shape("Banister", MeshShape::kBox, {kStairX1 + 0.03f, yMid, zMid},
              {kRailBar, kRailBar, railLength}, wood, nullptr, {slope, 0, 0});
    for (int i = 2; i <= kStairSteps; i += 2) {
        const float z0 = kStairTopZ + static_cast<float>(kStairSteps - i) * kStairTread;
        const float h = static_cast<float>(i) * kStairRise;
        kit.Visual("Baluster" + std::to_string(i),
                   {kStairX1 + 0.03f, h + kRailHeight / 2, z0 + kStairTread / 2},
                   {0.03f, kRailHeight, 0.03f}, palette::kWhite);
    }
    // What keeps the player off the flight's open side: one box from the ground to the rail's
    // top, from the foot to the landing (beside the lowest treads it parts the flight from the
    // stair hall's cabinet, which a player coming down stepped onto). A row of boxes stepping
    // up with the treads left edges a capsule brushing the banister caught on halfway up.
    {
        const float z0 = kStairTopZ, z1 = kStairFootZ;
        const float top = rise + kRailHeight;
        kit.Block("Banister", {kStairX1 + 0.03f, top / 2, (z0 + z1) / 2}, {0.06f, top, z1 - z0});
    }
    // The landing's railing over the stairwell.
    // It starts half a metre from the flight's top, so a player on the landing walks round its
    // end onto the top tread.
    const float rz0 = kStairTopZ + 0.5f, rz1 = kWingNorthZ - HouseKit::kWall / 2;
    kit.Solid("LandingRail", {kStairX1, kUpperFloor + kRailHeight, (rz0 + rz1) / 2},
              {kRailBar * 1.4f, kRailBar, rz1 - rz0}, palette::kDarkWood);
    kit.Block("LandingRail", {kStairX1, kUpperFloor + kRailHeight / 2, (rz0 + rz1) / 2},
              {0.06f, kRailHeight, rz1 - rz0});
    for (float z = rz0; z <= rz1; z += 0.3f)
        kit.Visual("LandingBaluster", {kStairX1, kUpperFloor + kRailHeight / 2, z},
                   {0.03f, kRailHeight, 0.03f}, palette::kWhite);
    // The nook under the strip at the top of the stairs and the low space under the landing are
    // walled off, painted as the stair hall's walls: nothing there looks like a way in.
    kit.Solid("UnderStairCupboard",
              {(kWestX + kStairX1) / 2, kWingCeiling / 2, (kChangingNorthZ + kStairTopZ) / 2},
              {kStairX1 - kWestX - HouseKit::kWall, kWingCeiling,
               kStairTopZ - kChangingNorthZ - HouseKit::kWall / 2},
              kHallWall);
    const float ux0 = kStairX1 + kRailBar, ux1 = kWingX - HouseKit::kWall / 2;
    const float uz0 = kChangingNorthZ + HouseKit::kWall / 2;
    kit.Solid("UnderLandingWall",
              {(ux0 + ux1) / 2, (kUpperFloor - kSlab) / 2, (uz0 + kUnderLandingNorthZ) / 2},
              {ux1 - ux0, kUpperFloor - kSlab, kUnderLandingNorthZ - uz0}, kHallWall);
    kit.Visual("UnderLandingSkirting", {(ux0 + ux1) / 2, 0.05f, kUnderLandingNorthZ + 0.006f},
               {ux1 - ux0, 0.1f, 0.012f}, palette::kFrame);
}

}  // namespace

void BuildHouseShell(HouseKit& kit) {
    Floors(kit);
    Ceilings(kit);
    Walls(kit);
    Stairs(kit);
}

}  // namespace lh
