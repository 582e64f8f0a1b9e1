#pragma once
// The pieces BuildHouse puts together (one file each).
#include "game/house/house.h"
#include "game/house/house_kit.h"

namespace lh {

// Doors, light switches, the house lights and the red lights, the fridge and the kitchen fog.
void BuildHouseFixtures(HouseKit& kit, House& house);
// The baby's furniture, the sofa and TV, the carryable items and the rooms' furnishings.
void BuildHouseFurniture(HouseKit& kit, House& house, const HouseOptions& options);

// The rooms as visibility cells, the openings cut so far as portals, the room doors as their
// shutters (after the shell and the doors are built).
void BuildHouseCells(HouseKit& kit, House& house);

// Marks an object as something the player aims at.
void MakeAimable(GameObject& object);

}  // namespace lh
