/*
 * Assembles the house in passes that share one kit and one House record, which is then returned by
 * value. Earlier passes fill the record with handles, and the later ones read them to link sounds
 * and doorways to finished objects, so the order of calls matters.
 */
#include "game/house/house.h"

#include "game/household/fridge_handler.h"
#include "game/layers.h"
#include "game/house/house_ambience.h"
#include "game/house/house_layout.h"
#include "game/house/house_parts.h"
#include "game/house/house_shell.h"

namespace lh {

void MakeAimable(GameObject& object) {
    object.SetTag(house::kInteractTag);
    object.SetLayer(kInteractLayer);
}

namespace {

// Where the ambience beds sound from (world metres): the hall's wall clock, and just inside the
// windows the wind is heard at.
constexpr Vec3 kHallClock{house::kEastX - 0.05f, 2.0f, 6.2f};
constexpr Vec3 kKitchenDraft{2.0f, 1.5f, house::kSouthZ + 0.15f};
constexpr Vec3 kNurseryDraft{house::kWestX + 0.15f, house::kUpperFloor + 1.4f, -0.7f};

void BuildAmbience(World& world, House& house) {
    GameObject& root = world.CreateObject("HouseAmbience");
    auto point = [&](const char* name, Vec3 at) {
        GameObject& o = world.CreateObject(name, &root);
        o.SetPosition(at);
        return o.handle();
    };
    const Handle<GameObject> clock = point("HallClock", kHallClock);
    const Handle<GameObject> kitchen = point("KitchenWindowDraft", kKitchenDraft);
    const Handle<GameObject> nursery = point("NurseryWindowDraft", kNurseryDraft);
    root.AddComponentWith<HouseAmbience>([&](HouseAmbience& a) {
        // Without a fridge the handle stays empty, and the hum then has no place to play from.
        if (FridgeHandler* fridge = house.fridge.get()) a.fridge = fridge->gameObject().handle();
        a.clock = clock;
        a.tv = house.tv;
        a.windows = {kitchen, nursery};
        a.redLights = {house.bedroomRedLights, house.otherRedLights};
    });
}

}  // namespace

House BuildHouse(World& world, const HouseOptions& options) {
    HouseKit kit(world);
    House house;
    house.shell = &kit.shell();
    BuildHouseShell(kit);
    BuildHouseFixtures(kit, house);
    BuildHouseFurniture(kit, house, options);
    // Needs the door handles from the fixtures pass: an opening whose door is not found becomes a
    // plain portal with no shutter.
    BuildHouseCells(kit, house);
    // Runs after the passes above because it copies handles out of the record; copied earlier,
    // they would still be empty.
    BuildAmbience(world, house);
    return house;
}

}  // namespace lh
