#pragma once
// The house shared by the three level scenes: shell, furniture, doors, switches, lamps, the
// fridge and the effects, each object where the game's fixed world poses need it.
#include "engine/core/game_object.h"
#include "engine/core/light.h"
#include "engine/core/world.h"
#include "game/layers.h"

namespace lh {

class DoorHandler;
class SwitchLightHandler;
class FridgeHandler;

namespace house {
// What the interaction ray looks for: this tag, on objects of this layer.
inline constexpr const char* kInteractTag = "Interactable";
}  // namespace house

struct HouseOptions {
    bool magicWand = false;  // level three only
};

struct House {
    GameObject* shell = nullptr;
    Handle<DoorHandler> changingRoomDoor, bedroomDoor, kitchenDoor;
    Handle<SwitchLightHandler> kitchenSwitch, bedroomSwitch;
    Handle<FridgeHandler> fridge;
    Handle<GameObject> lightsParent;  // direct children carry the house lights
    Handle<Light> bedroomLamp;
    Handle<GameObject> bedroomRedLights, otherRedLights;  // inactive at start
    Handle<GameObject> kitchenFog;                        // inactive at start
    Handle<GameObject> babyBed, babyChair, changingDesk;
    Handle<GameObject> milkBottle, diaper, magicWand;  // magicWand empty unless asked for
    Handle<GameObject> sofa, tv;
};

House BuildHouse(World& world, const HouseOptions& options = {});

}  // namespace lh
