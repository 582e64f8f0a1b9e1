// The house's rooms as visibility cells and its doorways and windows as the portals between
// them, so the renderer leaves out the rooms the view cannot see and the sound knows which
// room rings and which doors muffle. The rooms come from the plan
// (house_layout.h), the openings from the walls as they were cut; each room door shuts the part
// of its doorway it covers while it is closed.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/household/door_handler.h"
#include "game/house/house_acoustics.h"
#include "game/house/house_layout.h"
#include "game/house/house_parts.h"

namespace lh {

using namespace house;

namespace {

// Rooms reach this far past their floor and ceiling lines, so floor and ceiling slabs lie in
// them, metres.
constexpr float kSlabReach = 0.15f;
// A door belongs to the opening its hinge lies in, within this, metres.
constexpr float kHingeReach = 0.1f;
// An opening onto the outside lower than this is a window, glazed with the dark night glass
// that nothing outside shows through, metres.
constexpr float kWindowBelowHeight = 1.5f;

VisibilityCells::Box Room(float x0, float x1, float z0, float z1, float floorY, float ceilingY) {
    return {{x0, floorY - kSlabReach, z0}, {x1, ceilingY + kSlabReach, z1}};
}

bool Holds(const VisibilityCells::Box& b, Vec3 p, float reach) {
    return p.x >= b.min.x - reach && p.x <= b.max.x + reach && p.y >= b.min.y - reach &&
           p.y <= b.max.y + reach && p.z >= b.min.z - reach && p.z <= b.max.z + reach;
}

// The glass of a glazed door leaf as a box in the leaf's space; none for a solid leaf.
std::optional<VisibilityCells::Box> PaneOf(const GameObject& leaf) {
    const GameObject* pane = leaf.FindChild("Pane");
    const MeshRenderer* mesh = pane ? pane->GetComponent<MeshRenderer>() : nullptr;
    if (!mesh) return std::nullopt;
    const MeshBounds& b = mesh->localBounds();
    const Vec3 at = pane->localPosition();
    return VisibilityCells::Box{at + b.min, at + b.max};
}

}  // namespace

void BuildHouseCells(HouseKit& kit, House& house) {
    auto& cells = kit.shell().AddComponent<VisibilityCells>();
    cells.AddCell("Kitchen", {Room(kMidX, kEastX, kSouthZ, kKitchenNorthZ, 0, kGroundCeiling)});
    cells.AddCell("Hall", {Room(kMidX, kEastX, kKitchenNorthZ, kHallNorthZ, 0, kGroundCeiling)});
    cells.AddCell("LivingRoom", {Room(kWingX, kMidX, kSouthZ, kWingNorthZ, 0, kGroundCeiling)});
    cells.AddCell("ChangingRoom",
                  {Room(kWestX, kWingX, kSouthZ, kChangingNorthZ, 0, kWingCeiling)});
    // The stair hall and the landing above it share the open stairwell: one cell.
    cells.AddCell("Stairwell",
                  {Room(kWestX, kWingX, kChangingNorthZ, kWingNorthZ, 0, kWingCeiling),
                   Room(kWestX, kWingX, kNurseryNorthZ, kWingNorthZ, kUpperFloor, kUpperCeiling)});
    cells.AddCell("Nursery",
                  {Room(kWestX, kWingX, kSouthZ, kNurseryNorthZ, kUpperFloor, kUpperCeiling)});

    const Handle<DoorHandler> doors[] = {house.changingRoomDoor, house.bedroomDoor,
                                         house.kitchenDoor};
    for (const VisibilityCells::Box& opening : kit.openings()) {
        GameObject* leaf = nullptr;
        for (const Handle<DoorHandler>& door : doors)
            if (door && Holds(opening, door->gameObject().position(), kHingeReach))
                leaf = &door->gameObject();
        if (!leaf) {
            const int portal = cells.AddPortal(opening);
            // Nothing outside is drawn for a window: its pane hides it all.
            if (portal >= 0 &&
                (cells.portalCellA(portal) == VisibilityCells::kOutsideCell ||
                 cells.portalCellB(portal) == VisibilityCells::kOutsideCell) &&
                opening.max.y - opening.min.y < kWindowBelowHeight)
                cells.SetOpaque(portal);
            continue;
        }
        // The door shuts what it covers; a fanlight over it still shows the room.
        VisibilityCells::Box below = opening;
        below.max.y = std::min(opening.max.y, leaf->position().y + kDoorHeight);
        cells.SetShutter(cells.AddPortal(below), leaf->handle(), PaneOf(*leaf));
        if (opening.max.y > below.max.y + kHingeReach) {
            VisibilityCells::Box above = opening;
            above.min.y = below.max.y;
            cells.AddPortal(above);
        }
    }
    // The rooms as they sound, once every opening is known.
    kit.shell().AddComponentWith<HouseAcoustics>(
        [&cells](HouseAcoustics& a) { a.cells = HandleOf(&cells); });
}

}  // namespace lh
