/*
 * Builds the house in one pass: a single kit goes to each builder in turn, and those after the
 * shell also receive the House that is returned.
 */
#include "game/scenes/house.h"

#include "game/layers.h"
#include "game/scenes/house_parts.h"
#include "game/scenes/house_shell.h"

namespace lh {

void MakeAimable(GameObject& object) {
    object.SetTag(house::kInteractTag);
    object.SetLayer(kInteractLayer);
}

House BuildHouse(World& world, const HouseOptions& options) {
    HouseKit kit(world);
    House house;
    house.shell = &kit.shell();
    BuildHouseShell(kit);
    BuildHouseFixtures(kit, house);
    BuildHouseFurniture(kit, house, options);
    BuildHouseCells(kit, house);
    return house;
}

}  // namespace lh
