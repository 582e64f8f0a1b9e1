#pragma once
// Floors, walls, windows, ceilings, stairs and railings of the house.
#include "game/house/house_kit.h"

namespace lh {
void BuildHouseShell(HouseKit& kit);
}  // namespace lh
