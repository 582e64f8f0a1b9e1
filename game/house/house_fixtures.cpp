// Doors, light switches, lamps and lights, the fridge and the kitchen fog.
#include <cmath>
#include <string>

#include "engine/audio/sound_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/baby/particle_effect.h"
#include "game/house/house_layout.h"
#include "game/house/house_light_channels.h"
#include "game/house/house_parts.h"
#include "game/house/merge_parts.h"
#include "game/household/door_handler.h"
#include "game/household/fridge_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/layers.h"
#include "game/views/levitation_mist.h"

namespace lh {

using namespace house;

namespace {

constexpr float kLeafThickness = 0.04f;
// The changing-room leaf hangs clear of the wall's face and of the casings on it, and swings
// almost all the way round onto that face.
constexpr float kChangingLeafInset = HouseKit::kWall / 2 + 0.02f + kLeafThickness / 2 + 0.006f;
constexpr float kChangingDoorSwing = 178.0f;  // degrees of yaw
// Door casings: wide and dark against the pale walls, so a doorway reads from across a room.
constexpr float kCasing = 0.09f;  // metres
// A small lit lamp over each room door, on both faces of the wall.
constexpr Vec3 kDoorLampSize{0.2f, 0.07f, 0.06f};
constexpr float kDoorLampAbove = 0.12f;  // over the casing's head
// The kitchen door's upper half is glass: the lit kitchen shows through it from the hall.
constexpr float kGlassFrom = 0.5f;  // of the leaf's height
constexpr float kStile = 0.11f;     // the wood round the glass, metres
constexpr Vec4 kDoorGlass{0.85f, 0.9f, 0.95f, 0.18f};
constexpr Vec3 kWarmLight{1.0f, 0.78f, 0.52f};
constexpr Vec3 kRed{1.0f, 0.06f, 0.04f};
// Fridge body, metres; its pivot is its centre so the lifted pose stays under the ceiling. It
// stands against the kitchen's west wall beside the door, out of the line from the door to the
// island, facing into the room.
constexpr Vec3 kFridgeSize{0.95f, 1.84f, 0.7f};
constexpr Vec3 kFridgePosition{kMidX + HouseKit::kWall / 2 + kFridgeSize.z / 2 + 0.02f,
                               kFridgeSize.y / 2, 3.9f};
constexpr float kFridgeYaw = 90;  // facing +X

// A door leaf turning about its hinge; the leaf runs along the object's +X when closed. `hinge`
// is on the wall's centre line at the opening's edge; `inset` moves the pivot toward the wall's
// +Z face (local), so a leaf hung on a face can fold flat against it.
DoorHandler& Door(HouseKit& kit, const char* name, Vec3 hinge, float yaw, bool glazed = false,
                  float inset = 0) {
    World& w = kit.world();
    GameObject& door = w.CreateObject(name);
    const Quat turn = QuatFromEuler({0, yaw, 0});
    door.SetPosition(hinge + turn * Vec3(0, 0, inset));
    door.SetRotation(turn);
    MakeAimable(door);
    const float width = kDoorWidth - 0.02f, height = kDoorHeight - 0.02f;
    auto& box = door.AddComponent<BoxCollider>();
    box.SetCenter({width / 2, height / 2, 0});
    box.SetSize({width, height, kLeafThickness});

    MeshMaterial wood;
    wood.baseColour = palette::kDoorWood;
    MeshMaterial brass;
    brass.baseColour = palette::kBrass;
    brass.specular = 0.9f;
    brass.shininess = 60;
    // The leaf moves, so its meshes are not static.
    auto part = [&](const std::string& n, MeshShape shape, Vec3 at, Vec3 size,
                    const MeshMaterial& m) {
        GameObject& o = w.CreateObject(n, &door);
        o.SetLocalPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(shape, size);
        mr.SetMaterial(m);
    };
    MeshMaterial panel = wood;
    panel.baseColour = palette::kLightWood;
    if (glazed) {
        // Solid below, a frame of stiles and rails round a pane above.
        const float low = height * kGlassFrom;
        part("Leaf", MeshShape::kBox, {width / 2, low / 2, 0}, {width, low, kLeafThickness}, wood);
        part("LeafRail", MeshShape::kBox, {width / 2, height - kStile / 2, 0},
             {width, kStile, kLeafThickness}, wood);
        const float paneH = height - low - kStile;
        for (float x : {kStile / 2, width - kStile / 2})
            part("LeafStile", MeshShape::kBox, {x, low + paneH / 2, 0},
                 {kStile, paneH, kLeafThickness}, wood);
        MeshMaterial glass;
        glass.baseColour = kDoorGlass;
        glass.specular = 0.8f;
        part("Pane", MeshShape::kBox, {width / 2, low + paneH / 2, 0},
             {width - 2 * kStile, paneH, 0.01f}, glass);
    } else {
        part("Leaf", MeshShape::kBox, {width / 2, height / 2, 0}, {width, height, kLeafThickness},
             wood);
    }
    for (float side : {-1.0f, 1.0f}) {
        if (!glazed)
            part("PanelTop", MeshShape::kBox, {width / 2, height * 0.72f, side * 0.022f},
                 {width * 0.7f, height * 0.36f, 0.006f}, panel);
        part("PanelLow", MeshShape::kBox, {width / 2, height * 0.26f, side * 0.022f},
             {width * 0.7f, height * 0.36f, 0.006f}, panel);
        part("Knob", MeshShape::kSphere, {width - 0.08f, 1.0f, side * 0.05f}, Vec3(0.06f), brass);
    }
    // Casings round the opening on both faces of the wall.
    auto world = [&](Vec3 local) { return hinge + turn * local; };
    const float across = HouseKit::kWall / 2 + 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        const bool alongX = std::abs(std::fmod(yaw, 180.0f)) < 1;
        auto size = [&](float along, float h) {
            return alongX ? Vec3(along, h, 0.02f) : Vec3(0.02f, h, along);
        };
        kit.Visual(std::string(name) + "_casingHead",
                   world({kDoorWidth / 2, kDoorHeight + kCasing / 2, side * across}),
                   size(kDoorWidth + 2 * kCasing, kCasing), palette::kDarkWood);
        kit.Visual(std::string(name) + "_casingL",
                   world({-kCasing / 2, kDoorHeight / 2, side * across}),
                   size(kCasing, kDoorHeight), palette::kDarkWood);
        kit.Visual(std::string(name) + "_casingR",
                   world({kDoorWidth + kCasing / 2, kDoorHeight / 2, side * across}),
                   size(kCasing, kDoorHeight), palette::kDarkWood);
        MeshMaterial lamp;
        lamp.baseColour = {1.0f, 0.92f, 0.75f, 1};
        lamp.emissive = palette::kLampGlow;
        lamp.unlit = true;
        const Vec3 l = kDoorLampSize;
        kit.Shape(std::string(name) + "_lamp", MeshShape::kRoundedBox,
                  world({kDoorWidth / 2, kDoorHeight + kCasing + kDoorLampAbove,
                         side * (across + l.z / 2)}),
                  alongX ? l : Vec3(l.z, l.y, l.x), lamp);
    }
    MergeMeshParts(door);
    // The latch and the slab meeting the frame: at the door's free edge, at hand height.
    door.AddComponentWith<SoundEmitter>([&](SoundEmitter& e) {
        e.offset = {width - 0.08f, 1.0f, 0};
    });
    return door.AddComponent<DoorHandler>();
}

// A wall switch facing `facingYaw`, and the lamps it drives.
SwitchLightHandler& Switch(HouseKit& kit, const char* name, Vec3 at, float facingYaw,
                           std::vector<Handle<Light>> lamps) {
    World& w = kit.world();
    GameObject& sw = w.CreateObject(name);
    sw.SetPosition(at);
    sw.SetRotation(QuatFromEuler({0, facingYaw, 0}));
    MakeAimable(sw);
    // A little larger than the plate, so a phone player can aim at it.
    sw.AddComponent<BoxCollider>().SetSize({0.2f, 0.24f, 0.06f});
    GameObject& plate = w.CreateObject("Plate", &sw);
    auto& mr = plate.AddComponent<MeshRenderer>();
    mr.SetShape(MeshShape::kBox, {0.09f, 0.13f, 0.015f});
    MeshMaterial white;
    white.baseColour = palette::kWhite;
    mr.SetMaterial(white);
    GameObject& rocker = w.CreateObject("Rocker", &sw);
    rocker.SetLocalPosition({0, 0, 0.012f});
    auto& rm = rocker.AddComponent<MeshRenderer>();
    rm.SetShape(MeshShape::kBox, {0.03f, 0.05f, 0.012f});
    MeshMaterial grey;
    grey.baseColour = {0.8f, 0.8f, 0.78f, 1};
    rm.SetMaterial(grey);
    MergeMeshParts(sw);
    sw.AddComponent<SoundEmitter>();
    return sw.AddComponentWith<SwitchLightHandler>(
        [&](SwitchLightHandler& s) { s.lightsControlled = std::move(lamps); });
}

Light& AddLight(World& w, GameObject& parent, const char* name, Vec3 at, Vec3 colour,
                float intensity, float range, int channel = 0) {
    GameObject& o = w.CreateObject(name, &parent);
    o.SetPosition(at);
    return o.AddComponentWith<Light>([&](Light& l) {
        l.color = colour;
        l.intensity = intensity;
        l.range = range;
        l.channel = channel;
    });
}

// A glowing ceiling shade below the lamp's light; it glows with its lamp's group.
void Pendant(HouseKit& kit, const char* name, Vec3 bulb, float ceiling, int channel) {
    MeshMaterial cord;
    cord.baseColour = {0.15f, 0.15f, 0.15f, 1};
    const float drop = ceiling - bulb.y;
    kit.Shape(std::string(name) + "_cord", MeshShape::kCylinder,
              {bulb.x, bulb.y + drop / 2, bulb.z}, {0.015f, drop, 0.015f}, cord);
    MeshMaterial shade;
    shade.baseColour = {0.98f, 0.92f, 0.80f, 1};
    shade.emissive = palette::kLampGlow * 0.9f;
    shade.unlit = true;
    shade.glowChannel = channel;
    kit.Shape(std::string(name) + "_shade", MeshShape::kSphere, bulb, Vec3(0.22f), shade);
}

void Lights(HouseKit& kit, House& h) {
    World& w = kit.world();
    GameObject& lights = w.CreateObject("HouseLights");
    h.lightsParent = lights.handle();
    // Bulbs sit under their shades; ranges reach the walls of their own room.
    Light& kitchen = AddLight(w, lights, "KitchenLamp", {1.8f, 2.2f, 1.2f}, kWarmLight, 1.9f, 5.0f,
                              kKitchenLight);
    Pendant(kit, "KitchenPendant", {1.8f, 2.3f, 1.2f}, kGroundCeiling, kKitchenLight);
    Light& kitchenCounter = AddLight(w, lights, "KitchenCounterLamp", {1.8f, 1.6f, -1.2f},
                                     kWarmLight, 0.9f, 3.0f, kKitchenLight);
    // The hall is long: a pendant at each end, so the floor, the doors and the way to the
    // kitchen read from the front door.
    AddLight(w, lights, "HallLamp", {1.8f, 2.3f, 8.6f}, kWarmLight, 1.7f, 5.0f, kHallLight);
    Pendant(kit, "HallPendant", {1.8f, 2.4f, 8.6f}, kGroundCeiling, kHallLight);
    AddLight(w, lights, "HallLampSouth", {1.8f, 2.3f, 5.9f}, kWarmLight, 1.4f, 4.5f, kHallLight);
    Pendant(kit, "HallPendantSouth", {1.8f, 2.4f, 5.9f}, kGroundCeiling, kHallLight);
    AddLight(w, lights, "LivingLamp", {-1.6f, 2.3f, 1.4f}, kWarmLight, 1.9f, 5.0f, kLivingLight);
    AddLight(w, lights, "LivingLampNorth", {-1.6f, 2.3f, 5.6f}, kWarmLight, 1.7f, 5.0f,
             kLivingLight);
    Pendant(kit, "LivingPendantNorth", {-1.6f, 2.4f, 5.6f}, kGroundCeiling, kLivingLight);
    Pendant(kit, "LivingPendant", {-1.6f, 2.4f, 1.4f}, kGroundCeiling, kLivingLight);
    AddLight(w, lights, "FloorLamp", {-0.95f, 1.55f, kFloorLampZ}, {1.0f, 0.7f, 0.42f}, 1.3f, 4.0f,
             kLivingLight);
    AddLight(w, lights, "TVGlow", {-1.65f, 1.0f, -1.0f}, {0.45f, 0.6f, 1.0f}, 0.5f, 3.0f, kTvLight);
    AddLight(w, lights, "ChangingLamp", {-4.8f, 2.05f, 0.1f}, kWarmLight, 1.2f, 3.8f,
             kChangingLight);
    Pendant(kit, "ChangingPendant", {-4.8f, 2.15f, 0.1f}, kWingCeiling, kChangingLight);
    AddLight(w, lights, "StairLamp", {-4.5f, 2.15f, 6.9f}, kWarmLight, 1.9f, 5.0f, kStairLight);
    Pendant(kit, "StairPendant", {-4.5f, 2.25f, 6.9f}, kWingCeiling, kStairLight);
    AddLight(w, lights, "LandingLamp", {-4.3f, 4.5f, 5.0f}, kWarmLight, 1.1f, 4.0f, kLandingLight);
    Pendant(kit, "LandingPendant", {-4.3f, 4.6f, 5.0f}, kUpperCeiling, kLandingLight);
    // Over the strip before the nursery door, where the way down starts: with the nursery shut
    // and dark, the top of the flight still shows.
    AddLight(w, lights, "LandingLampStairTop", {-5.1f, 4.5f, 2.95f}, kWarmLight, 1.2f, 4.0f,
             kLandingLight);
    Pendant(kit, "LandingPendantStairTop", {-5.1f, 4.6f, 2.95f}, kUpperCeiling, kLandingLight);
    Light& nursery = AddLight(w, lights, "NurseryLamp", {-4.8f, 4.5f, 0.4f}, kWarmLight, 1.2f, 4.0f,
                              kNurseryLight);
    Pendant(kit, "NurseryPendant", {-4.8f, 4.6f, 0.4f}, kUpperCeiling, kNurseryLight);
    Light& nightLight = AddLight(w, lights, "NurseryNightLight", {-6.0f, 3.35f, -0.9f},
                                 {1.0f, 0.65f, 0.45f}, 0.5f, 2.5f, kNightLight);
    h.bedroomLamp = HandleOf(&nursery);

    h.kitchenSwitch = HandleOf(&Switch(kit, "KitchenLightSwitch",
                                       {2.75f, 1.25f, kKitchenNorthZ - HouseKit::kWall / 2 - 0.01f},
                                       180, {HandleOf(&kitchen), HandleOf(&kitchenCounter)}));
    h.bedroomSwitch = HandleOf(
        &Switch(kit, "BedroomLightSwitch",
                {-3.95f, kUpperFloor + 1.25f, kNurseryNorthZ - HouseKit::kWall / 2 - 0.01f}, 180,
                {HandleOf(&nursery), HandleOf(&nightLight)}));

    // The red lights of the scary events, off until a script switches them on.
    GameObject& redBedroom = w.CreateObject("BedroomRedLights");
    AddLight(w, redBedroom, "RedLightCot", {-5.3f, 3.4f, 0.8f}, kRed, 2.2f, 4.0f, kRedNursery);
    AddLight(w, redBedroom, "RedLightDoor", {-4.0f, 4.3f, 1.8f}, kRed, 1.6f, 4.0f, kRedNursery);
    redBedroom.SetActive(false);
    h.bedroomRedLights = redBedroom.handle();
    GameObject& redOther = w.CreateObject("OtherRedLights");
    AddLight(w, redOther, "RedLightLiving", {-1.6f, 2.0f, 3.5f}, kRed, 1.8f, 6.0f, kRedHouse);
    AddLight(w, redOther, "RedLightKitchen", {1.8f, 2.0f, 2.0f}, kRed, 1.8f, 6.0f, kRedHouse);
    AddLight(w, redOther, "RedLightStairs", {-4.5f, 1.8f, 6.9f}, kRed, 1.6f, 5.0f, kRedHouse);
    AddLight(w, redOther, "RedLightLanding", {-4.3f, 4.2f, 4.8f}, kRed, 1.8f, 5.0f, kRedHouse);
    redOther.SetActive(false);
    h.otherRedLights = redOther.handle();
}

void Doors(HouseKit& kit, House& h) {
    // Changing room: in the wing's wall, hung on the living-room face by its south edge. It
    // folds right back flat against that wall toward the TV's end (nothing stands there), so
    // the open leaf leaves the whole opening free and lies away from the way in along the wall
    // from the sofa (hung by its north edge, it swung toward a player coming that way and lay
    // across their way along the wall).
    DoorHandler& changing = Door(kit, "ChangingRoomDoor", {kWingX, 0, kChangingDoorZ0}, -90,
                                 false, -kChangingLeafInset);
    changing.valueToAdd = kChangingDoorSwing;
    h.changingRoomDoor = HandleOf(&changing);
    // Nursery: upstairs, swinging into the nursery (the wing's upper floor south of its door).
    DoorHandler& nursery = Door(kit, "BedroomDoor", {kNurseryDoorX0, kUpperFloor, kNurseryNorthZ}, 0);
    nursery.roomMin = {kWestX, kUpperFloor - 0.5f, kSouthZ};
    nursery.roomMax = {kWingX, kUpperCeiling, kNurseryNorthZ};
    h.bedroomDoor = HandleOf(&nursery);
    // Kitchen: from the hall, swinging into the kitchen.
    h.kitchenDoor =
        HandleOf(&Door(kit, "KitchenDoor", {kKitchenDoorX0, 0, kKitchenNorthZ}, 0, true));
    // The front door stays shut for the night: aimed at, it says so ("LOCKED") instead of
    // looking like a way that does nothing.
    kit.Solid("FrontDoorLeaf", {2.1f, 1.05f, kHallNorthZ - 0.02f}, {1.0f, 2.1f, 0.06f},
              palette::kDarkWood);
    kit.Visual("FrontDoorKnob", {2.5f, 1.0f, kHallNorthZ - 0.07f}, Vec3(0.06f), palette::kBrass);
    GameObject& front = kit.world().CreateObject("FrontDoor");
    front.SetPosition({2.1f, 1.05f, kHallNorthZ - 0.06f});
    MakeAimable(front);
    front.AddComponent<BoxCollider>().SetSize({1.0f, 2.1f, 0.04f});
    front.AddComponentWith<DoorHandler>([](DoorHandler& d) { d.isLocked = true; });
}

void Fridge(HouseKit& kit, House& h) {
    World& w = kit.world();
    GameObject& fridge = w.CreateObject("Fridge");
    fridge.SetPosition(kFridgePosition);
    fridge.SetRotation(QuatFromEuler({0, kFridgeYaw, 0}));
    MakeAimable(fridge);
    fridge.AddComponent<BoxCollider>().SetSize(kFridgeSize);
    MeshMaterial enamel;
    enamel.baseColour = {0.86f, 0.88f, 0.90f, 1};
    enamel.specular = 0.6f;
    enamel.shininess = 40;
    auto part = [&](GameObject& parent, const char* n, MeshShape shape, Vec3 at, Vec3 size,
                    const MeshMaterial& m) -> GameObject& {
        GameObject& o = w.CreateObject(n, &parent);
        o.SetLocalPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(shape, size);
        mr.SetMaterial(m);
        return o;
    };
    part(fridge, "Body", MeshShape::kRoundedBox, {0, 0, -0.03f}, kFridgeSize - Vec3(0, 0, 0.06f),
         enamel);
    MeshMaterial rubber;
    rubber.baseColour = {0.2f, 0.2f, 0.22f, 1};
    part(fridge, "Plinth", MeshShape::kBox,
         {0, -kFridgeSize.y / 2 + 0.04f, kFridgeSize.z / 2 - 0.08f},
         {kFridgeSize.x - 0.1f, 0.07f, 0.04f}, rubber);
    MergeMeshParts(fridge);
    // The door hangs on the right-hand hinge and opens outward (+90 degrees of yaw): a freezer
    // and a fridge front with long bar handles.
    GameObject& door = w.CreateObject("FridgeDoor", &fridge);
    door.SetLocalPosition({kFridgeSize.x / 2, 0, kFridgeSize.z / 2 - 0.03f});
    const float freezerSplit = 0.3f;  // metres above the centre
    part(door, "DoorPanel", MeshShape::kRoundedBox,
         {-kFridgeSize.x / 2, (freezerSplit - kFridgeSize.y / 2) / 2, 0.03f},
         {kFridgeSize.x - 0.01f, kFridgeSize.y / 2 + freezerSplit - 0.01f, 0.06f}, enamel);
    part(door, "FreezerPanel", MeshShape::kRoundedBox,
         {-kFridgeSize.x / 2, (freezerSplit + kFridgeSize.y / 2) / 2, 0.03f},
         {kFridgeSize.x - 0.01f, kFridgeSize.y / 2 - freezerSplit - 0.01f, 0.06f}, enamel);
    MeshMaterial steel;
    steel.baseColour = palette::kSteel;
    steel.specular = 0.9f;
    part(door, "Handle", MeshShape::kCapsule, {-kFridgeSize.x + 0.08f, 0.0f, 0.09f},
         {0.035f, 0.6f, 0.035f}, steel);
    part(door, "FreezerHandle", MeshShape::kCapsule,
         {-kFridgeSize.x + 0.08f, freezerSplit + 0.2f, 0.09f}, {0.035f, 0.3f, 0.035f}, steel);
    MergeMeshParts(door);
    // The mist that holds the fridge up when level three lifts it.
    GameObject& mist = w.CreateObject("FridgeMist", &fridge);
    mist.SetLocalPosition({0, -kFridgeSize.y / 2 - 0.4f, 0});
    auto& mistFx = mist.AddComponentWith<ParticleSystem>([](ParticleSystem& ps) {
        ps.preset = ParticlePreset::kCustom;
        ps.custom = LevitationMistSettings();
    });
    fridge.AddComponentWith<LevitationMist>([&](LevitationMist& l) { l.mist = HandleOf(&mistFx); });
    GameObject& inner = w.CreateObject("FridgeLights", &fridge);
    AddLight(w, inner, "FridgeBulb", kFridgePosition + fridge.rotation() * Vec3(0, 0.55f, 0.5f),
             {0.85f, 0.92f, 1.0f}, 0.4f, 2.0f);
    fridge.AddComponent<SoundEmitter>();
    auto& tlaja = fridge.AddComponentWith<FridgeHandler>([&](FridgeHandler& t) {
        t.doorTR = door.handle();
        t.lightingsParentTR = inner.handle();
        t.autoClose = true;
        t.autoCloseDelay = 6.0f;
        t.afterOpenLayer = kOutOfReachLayer;
        t.interactLayer = kInteractLayer;
    });
    h.fridge = HandleOf(&tlaja);
}

void Fog(HouseKit& kit, House& h) {
    GameObject& fog = kit.world().CreateObject("KitchenFog");
    // The whole kitchen, from the window to the door (the preset's spawn box is room-sized).
    fog.SetPosition({1.8f, 0.7f, 1.45f});
    auto& fx = fog.AddComponent<ParticleEffect>();
    fx.preset = "RoomFog";
    fx.looping = true;
    fog.SetActive(false);
    h.kitchenFog = fog.handle();
}

}  // namespace

void BuildHouseFixtures(HouseKit& kit, House& house) {
    Lights(kit, house);
    Doors(kit, house);
    Fridge(kit, house);
    Fog(kit, house);
}

}  // namespace lh
