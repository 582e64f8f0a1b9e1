// The furniture: the baby's bed, chair and changing desk, the sofa and TV, the carryable items,
// and the furnishings that make each room a room. Fixed poses of the baby rest on these
// surfaces (see house_layout.h for their heights).
#include <cmath>
#include <string>

#include "engine/audio/sound_emitter.h"
#include "engine/core/light.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/static_boxes.h"
#include "engine/render/particle_system.h"
#include "game/house/flight_trail.h"
#include "game/house/house_layout.h"
#include "game/house/house_light_channels.h"
#include "game/house/house_parts.h"
#include "game/house/merge_parts.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "game/household/diaper_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/sofa_handler.h"
#include "game/views/tv_show.h"

namespace lh {

using namespace house;

namespace {

constexpr float kBottleMass = 0.25f;  // kilograms
constexpr float kDiaperMass = 0.05f;
// The light that flies with the runaway diaper.
constexpr Vec3 kFlightLightColour{0.8f, 0.9f, 1.0f};
constexpr float kFlightLightIntensity = 1.2f;
constexpr float kFlightLightRange = 2.2f;  // metres

// A piece of furniture with its own collider (so the interaction ray names it) and child
// meshes, all in its local frame.
class Furniture {
public:
    Furniture(World& w, const char* name, Vec3 origin, float yaw = 0) : world_(w) {
        object_ = &w.CreateObject(name);
        object_->SetPosition(origin);
        object_->SetRotation(QuatFromEuler({0, yaw, 0}));
        boxes_ = &object_->AddComponent<StaticBoxes>();
    }
    // A box that is drawn and collides.
    Furniture& Solid(Vec3 centre, Vec3 size, Vec4 colour) {
        boxes_->AddBox({centre, size, Vec3(0)});
        return Visual(centre, size, colour);
    }
    Furniture& Visual(Vec3 centre, Vec3 size, Vec4 colour, MeshShape shape = MeshShape::kBox,
                      Vec3 emissive = Vec3(0)) {
        GameObject& o = world_.CreateObject(object_->name() + "_part", object_);
        o.SetLocalPosition(centre);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(shape, size);
        MeshMaterial m;
        m.baseColour = colour;
        m.emissive = emissive;
        m.specular = 0;
        mr.SetMaterial(m);
        mr.SetStatic(true);
        return *this;
    }
    // A box that only collides.
    Furniture& Block(Vec3 centre, Vec3 size) {
        boxes_->AddBox({centre, size, Vec3(0)});
        return *this;
    }
    GameObject& object() { return *object_; }

private:
    World& world_;
    GameObject* object_;
    StaticBoxes* boxes_;
};

constexpr Vec4 kCotWhite{0.95f, 0.94f, 0.92f, 1};
constexpr Vec4 kMattress{0.80f, 0.88f, 0.96f, 1};
constexpr Vec4 kBlanket{0.95f, 0.78f, 0.82f, 1};
constexpr Vec4 kSofaFabric{0.46f, 0.54f, 0.70f, 1};
constexpr Vec4 kCushion{0.86f, 0.66f, 0.38f, 1};
constexpr Vec4 kBlack{0.06f, 0.06f, 0.07f, 1};
constexpr Vec4 kPlant{0.25f, 0.5f, 0.28f, 1};
constexpr Vec4 kPot{0.7f, 0.42f, 0.3f, 1};

void BabyBed(World& w, House& h) {
    // Cot on the nursery floor; its mattress top is where the sleeping baby's back lies.
    const float m = kCotMattress - kUpperFloor;  // mattress top above the floor
    Furniture cot(w, "BabyBed", {-5.6f, kUpperFloor, 0.775f});
    const float rail = 0.38f, width = 0.7f, length = 1.2f;
    cot.Solid({0, m / 2, 0}, {width, m, length}, kCotWhite);
    cot.Visual({0, m - 0.05f, 0}, {width - 0.04f, 0.1f, length - 0.04f}, kMattress);
    cot.Visual({0, m + 0.01f, 0.28f}, {width - 0.06f, 0.04f, 0.55f}, kBlanket);
    for (float side : {-1.0f, 1.0f}) {
        cot.Solid({side * width / 2, m + rail / 2, 0}, {0.03f, rail, length}, kCotWhite);
        cot.Solid({0, m + rail / 2, side * length / 2}, {width, rail, 0.03f}, kCotWhite);
        for (float z = -0.5f; z <= 0.51f; z += 0.1f)
            cot.Visual({side * width / 2, m + rail / 2, z}, {0.02f, rail, 0.02f}, kCotWhite);
    }
    // A mobile of stars over the cot.
    cot.Visual({0, 1.75f, 0}, {0.012f, 0.5f, 0.012f}, palette::kSteel, MeshShape::kCylinder);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5708f;
        cot.Visual({0.18f * std::cos(a), 1.35f, 0.18f * std::sin(a)}, Vec3(0.07f),
                   {1.0f, 0.9f, 0.5f, 1}, MeshShape::kSphere, {0.3f, 0.25f, 0.1f});
    }
    MakeAimable(cot.object());
    cot.object().AddComponentWith<BabyBedHandler>([](BabyBedHandler& b) {
        b.interactLayer = kInteractLayer;
        b.afterPuttingBabyLayer = kOutOfReachLayer;
    });
    h.babyBed = cot.object().handle();
}

void BabyChair(World& w, House& h) {
    // A high chair pulled up to the kitchen table; the baby sits facing the table (+Z).
    Furniture chair(w, "BabyChair", {1.87f, 0, 0.15f});
    const Vec4 c = palette::kLightWood;
    const float seat = kHighChairSeat;
    chair.Solid({0, seat - 0.02f, 0}, {0.4f, 0.04f, 0.4f}, c);
    chair.Solid({0, seat + 0.25f, -0.2f}, {0.4f, 0.5f, 0.04f}, c);
    chair.Solid({0, seat + 0.18f, 0.24f}, {0.42f, 0.03f, 0.16f}, {0.95f, 0.95f, 0.92f, 1});  // tray
    for (float sx : {-1.0f, 1.0f}) {
        chair.Solid({sx * 0.2f, seat + 0.1f, 0}, {0.03f, 0.2f, 0.4f}, c);  // arms
        for (float sz : {-1.0f, 1.0f})
            chair.Visual({sx * 0.18f, (seat - 0.04f) / 2, sz * 0.18f}, {0.04f, seat - 0.04f, 0.04f},
                         c);
    }
    // Between the legs: solid, so the player cannot walk through the chair.
    chair.Block({0, (seat - 0.04f) / 2, 0}, {0.36f, seat - 0.04f, 0.36f});
    MakeAimable(chair.object());
    chair.object().AddComponentWith<BabyChairHandler>([](BabyChairHandler& b) {
        b.interactLayer = kInteractLayer;
        b.afterPuttingBabyLayer = kOutOfReachLayer;
    });
    h.babyChair = chair.object().handle();
}

constexpr float kDeskBoard = 0.5f;  // the changing desk's back board, over its top, metres

void ChangingDesk(World& w, House& h) {
    Furniture desk(w, "ChangingDesk", {-4.75f, 0, -1.35f});
    const float top = kChangingDeskTop, mat = 0.04f, body = top - mat;
    desk.Solid({0, body / 2, 0}, {1.1f, body, 0.6f}, palette::kWhite);
    desk.Solid({0, body + mat / 2, 0.02f}, {1.0f, mat, 0.54f}, {0.62f, 0.82f, 0.78f, 1});  // mat
    // A tall back board against the wall: looking at the desk from where a player stands, the
    // dot on the wall just above the mat lands on the desk, not on the bare wall behind it.
    desk.Solid({0, top + kDeskBoard / 2, -0.28f}, {1.1f, kDeskBoard, 0.04f}, palette::kWhite);
    desk.Visual({0, top + kDeskBoard * 0.6f, -0.257f}, {0.9f, kDeskBoard * 0.5f, 0.006f},
                {0.72f, 0.86f, 0.94f, 1});  // a pastel panel on the board
    for (float sx : {-1.0f, 1.0f})
        desk.Solid({sx * 0.53f, top + 0.06f, 0}, {0.04f, 0.12f, 0.6f}, palette::kWhite);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.15f + 0.26f * static_cast<float>(i);
        desk.Visual({0, y, 0.301f}, {1.0f, 0.22f, 0.01f}, {0.86f, 0.84f, 0.8f, 1});
        desk.Visual({0, y + 0.05f, 0.31f}, {0.14f, 0.02f, 0.02f}, palette::kBrass);
    }
    MakeAimable(desk.object());
    desk.object().AddComponentWith<ChangingDeskHandler>([](ChangingDeskHandler& b) {
        b.interactLayer = kInteractLayer;
        b.afterPuttingBabyLayer = kOutOfReachLayer;
    });
    h.changingDesk = desk.object().handle();
}

void SofaAndTV(World& w, House& h) {
    // The seat pose (-1.65, 0.76, 2.8) faces the TV at yaw 180, on the south wall.
    Furniture sofa(w, "Sofa", {-1.65f, 0, 2.9f});
    const float seat = kSofaSeat;
    // Soft shapes: a rounded base and back, padded arms, plump cushions, short legs.
    // 1.8 m wide: a player walks round either end, between the arms and the walls.
    sofa.Block({0, seat / 2, -0.05f}, {1.8f, seat, 0.8f});
    sofa.Block({0, 0.62f, 0.45f}, {1.8f, 0.46f, 0.25f});
    sofa.Visual({0, (seat - 0.06f) / 2 + 0.08f, -0.05f}, {1.76f, seat - 0.14f, 0.8f}, kSofaFabric,
                MeshShape::kRoundedBox);
    sofa.Visual({0, 0.66f, 0.45f}, {1.76f, 0.56f, 0.24f}, kSofaFabric, MeshShape::kRoundedBox);
    for (float sx : {-1.0f, 1.0f}) {
        sofa.Block({sx * 0.8f, 0.3f, 0}, {0.2f, 0.6f, 0.95f});
        sofa.Visual({sx * 0.8f, 0.36f, 0}, {0.22f, 0.5f, 0.95f}, kSofaFabric,
                    MeshShape::kRoundedBox);
        sofa.Visual({sx * 0.8f, 0.62f, 0}, {0.24f, 0.12f, 0.95f}, kSofaFabric,
                    MeshShape::kRoundedBox);
        for (float sz : {-0.38f, 0.45f})
            sofa.Visual({sx * 0.78f, 0.04f, sz}, {0.06f, 0.08f, 0.06f}, palette::kDarkWood,
                        MeshShape::kCylinder);
    }
    for (float sx : {-0.36f, 0.36f}) {
        sofa.Visual({sx, seat + 0.05f, -0.08f}, {0.68f, 0.1f, 0.66f}, {0.52f, 0.6f, 0.76f, 1},
                    MeshShape::kRoundedBox);
        sofa.Visual({sx, 0.68f, 0.3f}, {0.5f, 0.38f, 0.14f}, kCushion, MeshShape::kRoundedBox);
    }
    MakeAimable(sofa.object());
    sofa.object().AddComponent<SofaHandler>();
    h.sofa = sofa.object().handle();

    GameObject& tv = w.CreateObject("TV");
    tv.SetPosition({-1.65f, 1.0f, kSouthZ + 0.12f});
    tv.AddComponent<BoxCollider>().SetSize({1.2f, 0.7f, 0.06f});
    tv.AddComponent<SoundEmitter>();
    h.tv = tv.handle();
    auto part = [&](const char* n, Vec3 at, Vec3 size, MeshMaterial m,
                    bool isStatic) -> MeshRenderer& {
        GameObject& o = w.CreateObject(n, &tv);
        o.SetLocalPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(MeshShape::kBox, size);
        mr.SetMaterial(m);
        mr.SetStatic(isStatic);
        return mr;
    };
    MeshMaterial bezel;
    bezel.baseColour = kBlack;
    bezel.specular = 0.7f;
    part("TVBezel", {0, 0, 0}, {1.2f, 0.7f, 0.06f}, bezel, true)
        .SetShape(MeshShape::kRoundedBox, {1.2f, 0.7f, 0.06f});
    part("TVNeck", {0, -0.4f, 0.0f}, {0.08f, 0.12f, 0.04f}, bezel, true);
    part("TVFoot", {0, -0.47f, 0.1f}, {0.4f, 0.03f, 0.2f}, bezel, true)
        .SetShape(MeshShape::kRoundedBox, {0.4f, 0.03f, 0.2f});
    MeshMaterial screen;
    screen.baseColour = {0.2f, 0.3f, 0.5f, 1};
    screen.emissive = {0.16f, 0.24f, 0.42f};
    screen.unlit = true;
    screen.glowChannel = kTvLight;
    // The picture changes all the time, so the screen is not merged with the static house.
    MeshRenderer& picture = part("TVScreen", {0, 0, 0.031f}, {1.12f, 0.62f, 0.004f}, screen, false);
    tv.AddComponentWith<TvShow>([&](TvShow& show) {
        show.screen = HandleOf(&picture);
        if (GameObject* glow = w.Find("TVGlow")) show.glow = HandleOf(glow->GetComponent<Light>());
    });
}

void Items(World& w, House& h, const HouseOptions& options) {
    auto item = [&](const char* name, Vec3 at, Vec3 euler, Vec3 boxSize,
                    float mass) -> GameObject& {
        GameObject& o = w.CreateObject(name);
        o.SetPosition(at);
        o.SetRotation(QuatFromEuler(euler));
        MakeAimable(o);
        o.AddComponent<BoxCollider>().SetSize(boxSize);
        if (mass > 0) o.AddComponent<Rigidbody>().SetMass(mass);
        return o;
    };
    auto mesh = [&](GameObject& parent, MeshShape shape, Vec3 at, Vec3 size, Vec4 colour,
                    Vec3 euler = Vec3(0), Vec3 glow = Vec3(0), bool unlit = false) {
        GameObject& o = w.CreateObject(parent.name() + "Mesh", &parent);
        o.SetLocalPosition(at);
        o.SetLocalEulerAngles(euler);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(shape, size);
        MeshMaterial m;
        m.baseColour = colour;
        m.emissive = glow;
        m.unlit = unlit;
        mr.SetMaterial(m);
    };
    // The bottle stands on the near end of the kitchen island, in plain view from the door. Its
    // length runs along its local +Z, so held at its pose it stands up in the hand, teat up and a
    // little forward, instead of pointing at the eye; on the island it is turned upright.
    {
        const float body = 0.15f, radius = 0.04f;
        GameObject& bottle = item("MilkBottle", {1.55f, 0.9f + 0.11f, 2.6f}, {-90, 0, 0},
                                  {2 * radius, 2 * radius, 0.22f}, kBottleMass);
        const Vec3 lying{90, 0, 0};  // a part's Y axis along the bottle's Z
        mesh(bottle, MeshShape::kCylinder, {0, 0, -0.11f + body * 0.35f},
             {2 * radius, body * 0.7f, 2 * radius}, {0.99f, 0.98f, 0.93f, 1}, lying);  // the milk
        mesh(bottle, MeshShape::kCylinder, {0, 0, -0.11f + body * 0.85f},
             {2 * radius - 0.004f, body * 0.3f, 2 * radius - 0.004f}, {0.78f, 0.88f, 0.96f, 1},
             lying);  // clear plastic above the milk
        for (float z : {-0.06f, -0.03f, 0.0f})
            mesh(bottle, MeshShape::kCylinder, {0, 0, z},
                 {2 * radius + 0.002f, 0.004f, 2 * radius + 0.002f}, {0.45f, 0.6f, 0.85f, 1},
                 lying);  // measuring marks
        mesh(bottle, MeshShape::kCylinder, {0, 0, 0.055f},
             {2 * radius + 0.008f, 0.025f, 2 * radius + 0.008f}, {0.98f, 0.55f, 0.62f, 1},
             lying);  // screw ring
        mesh(bottle, MeshShape::kCapsule, {0, 0, 0.085f}, {0.03f, 0.05f, 0.03f},
             {0.95f, 0.76f, 0.42f, 1}, lying);  // teat
        bottle.AddComponentWith<MilkBottleHandler>([](MilkBottleHandler& m) {
            m.afterPickUpLayer = kCarriedLayer;
            m.interactLayer = kInteractLayer;
        });
        MergeMeshParts(bottle);
        h.milkBottle = bottle.handle();
    }
    // The diaper lies folded on the changing room's shelf: a soft pad with its waist band and
    // tabs, a print on the front.
    {
        GameObject& diaper = item("Diaper", {-6.0f, 0.8f + 0.035f, -0.8f}, Vec3(0),
                                  {0.24f, 0.07f, 0.18f}, kDiaperMass);
        mesh(diaper, MeshShape::kRoundedBox, {0, 0, 0}, {0.24f, 0.07f, 0.18f},
             {0.98f, 0.98f, 1.0f, 1});
        mesh(diaper, MeshShape::kRoundedBox, {0, 0.005f, 0.085f}, {0.26f, 0.05f, 0.03f},
             {0.62f, 0.82f, 0.97f, 1});  // waist band
        for (float sx : {-1.0f, 1.0f})
            mesh(diaper, MeshShape::kRoundedBox, {sx * 0.125f, 0.015f, 0.05f},
                 {0.04f, 0.03f, 0.06f}, {0.98f, 0.86f, 0.45f, 1});  // tabs
        mesh(diaper, MeshShape::kSphere, {0.0f, 0.033f, -0.01f}, {0.07f, 0.01f, 0.07f},
             {0.95f, 0.6f, 0.7f, 1});  // print
        // When it flies off by itself: a faint trail and a small light go with it.
        GameObject& trail = w.CreateObject("DiaperTrail", &diaper);
        auto& trailFx = trail.AddComponentWith<ParticleSystem>([](ParticleSystem& ps) {
            ps.preset = ParticlePreset::kCustom;
            ps.custom = FlightTrailSettings();
        });
        GameObject& glow = w.CreateObject("DiaperLight", &diaper);
        glow.SetLocalPosition({0, 0.15f, 0});
        auto& light = glow.AddComponentWith<Light>([](Light& l) {
            l.color = kFlightLightColour;
            l.intensity = kFlightLightIntensity;
            l.range = kFlightLightRange;
        });
        diaper.AddComponentWith<FlightTrail>([&](FlightTrail& f) {
            f.trail = HandleOf(&trailFx);
            f.light = HandleOf(&light);
        });
        diaper.AddComponentWith<DiaperHandler>([](DiaperHandler& d) {
            d.afterPickUpLayer = kCarriedLayer;
            d.interactLayer = kInteractLayer;
        });
        MergeMeshParts(diaper);
        h.diaper = diaper.handle();
    }
    if (options.magicWand) {
        // The wand lies on the side table by the sofa, its star glowing. The stick leans forward
        // in the wand's frame, so at its hold pose it points ahead and up like a held wand; lying
        // on the table the whole wand is tipped back flat.
        const Vec3 lean{60, 0, 0};
        const Vec3 along = QuatFromEuler(lean) * Vec3(0, 1, 0);
        GameObject& wand = item("MagicWand", {-2.3f, 0.55f + 0.03f, kSideTableZ}, {30, 90, 0},
                                {0.06f, 0.08f, 0.34f}, 0);
        mesh(wand, MeshShape::kCylinder, along * 0.0f, {0.016f, 0.3f, 0.016f},
             {0.55f, 0.35f, 0.75f, 1}, lean);
        mesh(wand, MeshShape::kCylinder, -along * 0.12f, {0.024f, 0.07f, 0.024f},
             {0.95f, 0.85f, 0.55f, 1}, lean);  // grip
        const Vec3 tip = along * 0.17f;
        mesh(wand, MeshShape::kSphere, tip, Vec3(0.055f), {1.0f, 0.92f, 0.55f, 1}, lean,
             {1.0f, 0.85f, 0.4f}, true);
        for (int i = 0; i < 5; ++i)  // the star's points
            mesh(wand, MeshShape::kBox, tip, {0.018f, 0.1f, 0.012f}, {1.0f, 0.92f, 0.55f, 1},
                 lean + Vec3(0, 0, 72.0f * static_cast<float>(i)), {1.0f, 0.85f, 0.4f}, true);
        wand.AddComponentWith<MagicOrbHandler>(
            [](MagicOrbHandler& m) { m.afterPickUpLayer = kCarriedLayer; });
        MergeMeshParts(wand);
        h.magicWand = wand.handle();
    }
}

// The rest of each room: collidable where the player could walk into it.
void Furnishings(HouseKit& k) {
    using palette::kDarkWood;
    using palette::kLightWood;
    using palette::kWhite;
    const Vec4 counter{0.84f, 0.82f, 0.76f, 1}, worktop{0.32f, 0.3f, 0.3f, 1};
    // Kitchen: a counter run under the window, an island with the fridge at its end, the table.
    k.Solid("KitchenCounter", {1.8f, 0.43f, -1.4f}, {3.0f, 0.86f, 0.56f}, counter);
    k.Visual("KitchenWorktop", {1.8f, 0.88f, -1.39f}, {3.04f, 0.04f, 0.6f}, worktop);
    k.Visual("KitchenSink", {2.0f, 0.895f, -1.38f}, {0.5f, 0.02f, 0.36f}, palette::kSteel);
    k.Visual("KitchenHob", {0.8f, 0.895f, -1.38f}, {0.56f, 0.02f, 0.46f}, kBlack);
    k.Visual("KitchenUpperCabinets", {0.75f, 1.95f, -1.52f}, {1.0f, 0.7f, 0.34f}, counter);
    k.Visual("KitchenUpperCabinets2", {2.95f, 1.95f, -1.52f}, {0.7f, 0.7f, 0.34f}, counter);
    for (float x = 0.5f; x < 3.2f; x += 0.6f)
        k.Visual("KitchenCupboardDoor", {x, 0.45f, -1.115f}, {0.56f, 0.7f, 0.01f},
                 {0.78f, 0.76f, 0.7f, 1});
    k.Solid("KitchenIsland", {1.12f, 0.43f, 2.6f}, {1.64f, 0.86f, 0.56f}, counter);
    k.Visual("KitchenIslandTop", {1.12f, 0.88f, 2.6f}, {1.7f, 0.04f, 0.62f}, worktop);
    k.Solid("KitchenTable", {1.9f, 0.74f, 0.85f}, {1.2f, 0.04f, 0.8f}, kLightWood);
    // Table and chairs are walked round, never climbed: under the top and up to a grown-up's
    // hip over each chair, so a player pressing on cannot step up onto a seat and the table.
    k.Block("KitchenTable", {1.9f, 0.38f, 0.85f}, {1.2f, 0.76f, 0.8f});
    for (float sx : {-0.55f, 0.55f})
        for (float sz : {-0.35f, 0.35f})
            k.Visual("KitchenTableLeg", {1.9f + sx, 0.36f, 0.85f + sz}, {0.05f, 0.72f, 0.05f},
                     kLightWood);
    // The chairs stand at the table's west end and beside the high chair, so the table's long
    // side toward the door is open: from the door the player walks straight up to the table and
    // reaches the baby in the high chair across it (chairs on that side kept them just out of
    // reach and hid the baby), and the way round the east end stays open.
    k.Solid("KitchenChairSeat", {1.05f, 0.45f, 0.85f}, {0.42f, 0.04f, 0.42f}, kDarkWood);
    k.Solid("KitchenChairBack", {0.85f, 0.72f, 0.85f}, {0.04f, 0.5f, 0.42f}, kDarkWood);
    k.Block("KitchenChairSeat", {1.0f, 0.5f, 0.85f}, {0.5f, 1.0f, 0.42f});
    k.Solid("KitchenChairSeat", {1.3f, 0.45f, 0.15f}, {0.42f, 0.04f, 0.42f}, kDarkWood);
    k.Solid("KitchenChairBack", {1.3f, 0.72f, -0.05f}, {0.42f, 0.5f, 0.04f}, kDarkWood);
    k.Block("KitchenChairSeat", {1.3f, 0.5f, 0.1f}, {0.42f, 1.0f, 0.5f});
    k.Visual("FruitBowl", {1.9f, 0.79f, 0.85f}, {0.22f, 0.06f, 0.22f}, {0.85f, 0.55f, 0.25f, 1});

    // Hall: a runner, a bench under the window, a coat rack and a console.
    k.Visual("HallRunner", {1.9f, 0.004f, 7.8f}, {1.0f, 0.008f, 5.6f}, {0.55f, 0.22f, 0.2f, 1});
    k.Solid("HallBench", {0.45f, 0.22f, 9.6f}, {0.4f, 0.44f, 1.1f}, kDarkWood);
    k.Solid("CoatRack", {3.15f, 0.9f, 10.6f}, {0.3f, 1.8f, 0.3f}, kDarkWood);
    k.Visual("Coat", {3.1f, 1.3f, 10.55f}, {0.36f, 0.7f, 0.2f}, {0.3f, 0.36f, 0.5f, 1});
    k.Solid("HallConsole", {3.15f, 0.4f, 6.0f}, {0.36f, 0.8f, 1.0f}, kLightWood);
    k.Visual("HallPlantPot", {3.05f, 0.15f, 4.9f}, {0.3f, 0.3f, 0.3f}, kPot);
    k.Visual("HallPlant", {3.05f, 0.55f, 4.9f}, {0.45f, 0.6f, 0.45f}, kPlant);

    // Living room: TV stand, coffee table on a rug, bookshelf, floor lamp, side table.
    k.Solid("TVStand", {-1.65f, 0.25f, kSouthZ + 0.3f}, {1.6f, 0.5f, 0.44f}, kDarkWood);
    k.Visual("LivingRug", {-1.65f, 0.004f, 1.3f}, {2.4f, 0.008f, 1.8f}, {0.62f, 0.3f, 0.26f, 1});
    k.Visual("LivingRugBorder", {-1.65f, 0.003f, 1.3f}, {2.6f, 0.006f, 2.0f},
             {0.9f, 0.8f, 0.6f, 1});
    k.Solid("CoffeeTable", {-1.65f, 0.38f, 1.3f}, {1.0f, 0.05f, 0.55f}, kLightWood);
    k.Block("CoffeeTable", {-1.65f, 0.18f, 1.3f}, {0.9f, 0.36f, 0.45f});
    k.Visual("CoffeeTableBase", {-1.65f, 0.18f, 1.3f}, {0.9f, 0.36f, 0.45f}, kDarkWood);
    k.Visual("Mug", {-1.45f, 0.45f, 1.25f}, {0.08f, 0.09f, 0.08f}, {0.9f, 0.85f, 0.75f, 1});
    // Against the kitchen wall, clear of the changing room's door and of the way round the table.
    k.Solid("Bookshelf", {kMidX - 0.25f, 0.9f, 1.0f}, {0.34f, 1.8f, 1.2f}, kDarkWood);
    for (int i = 0; i < 4; ++i) {
        const float y = 0.3f + 0.42f * static_cast<float>(i);
        k.Visual("Books", {kMidX - 0.35f, y + 0.12f, 1.0f}, {0.2f, 0.26f, 1.0f},
                 i % 2 ? Vec4(0.65f, 0.25f, 0.22f, 1) : Vec4(0.25f, 0.42f, 0.55f, 1));
    }
    // The lamp and the side table stand behind the sofa, out of the ways round its ends and far
    // enough from its back to walk between: closer, each made a corner with the back that a
    // player following the arrow past the sofa walked into and stood stuck in.
    k.Solid("FloorLampStand", {-0.95f, 0.75f, kFloorLampZ}, {0.06f, 1.5f, 0.06f}, kBlack);
    MeshMaterial shade;
    shade.baseColour = {0.98f, 0.9f, 0.75f, 1};
    shade.emissive = palette::kLampGlow * 0.7f;
    shade.unlit = true;
    shade.glowChannel = kLivingLight;
    k.Shape("FloorLampShade", MeshShape::kCylinder, {-0.95f, 1.58f, kFloorLampZ},
            {0.36f, 0.3f, 0.36f}, shade);
    k.Solid("SideTable", {-2.3f, 0.27f, kSideTableZ}, {0.4f, 0.54f, 0.4f}, kLightWood);
    k.Visual("LivingPlantPot", {-0.2f, 0.2f, 7.6f}, {0.4f, 0.4f, 0.4f}, kPot);
    k.Visual("LivingPlant", {-0.2f, 0.8f, 7.6f}, {0.6f, 0.9f, 0.6f}, kPlant);
    k.Block("LivingPlant", {-0.2f, 0.6f, 7.6f}, {0.5f, 1.2f, 0.5f});

    // Changing room: the dresser the scary baby sits on, a shelf with the diapers, a basket.
    k.Solid("Dresser", {-5.0f, kDresserTop / 2, 1.05f}, {0.8f, kDresserTop, 0.4f},
            {0.95f, 0.9f, 0.82f, 1});
    for (int i = 0; i < 3; ++i)
        k.Visual("DresserDrawer", {-5.0f, 0.14f + 0.23f * static_cast<float>(i), 1.251f},
                 {0.72f, 0.19f, 0.01f}, {0.86f, 0.8f, 0.72f, 1});
    k.Solid("DiaperShelf", {-6.02f, 0.4f, -0.8f}, {0.44f, 0.8f, 1.0f}, kWhite);
    k.Visual("DiaperStack", {-6.05f, 0.86f, -1.1f}, {0.24f, 0.12f, 0.2f}, {0.98f, 0.98f, 1.0f, 1});
    k.Solid("LaundryBasket", {-3.7f, 0.25f, 1.6f}, {0.45f, 0.5f, 0.45f}, {0.8f, 0.68f, 0.48f, 1});
    k.Visual("ChangingRug", {-4.6f, 0.004f, 0.1f}, {1.6f, 0.008f, 1.2f}, {0.92f, 0.86f, 0.55f, 1});

    // Stair hall: the low cabinet against the wall under the landing, beside the flight.
    {
        const float x0 = kStairX1 + 0.06f, x1 = kWingX - HouseKit::kWall / 2;
        const float z0 = kUnderLandingNorthZ, z1 = kStairFootZ;
        k.Solid("StairCabinet", {(x0 + x1) / 2, kStairCabinetTop / 2, (z0 + z1) / 2},
                {x1 - x0, kStairCabinetTop, z1 - z0}, kLightWood);
        for (int i = 0; i < 3; ++i)
            k.Visual("StairCabinetDoor",
                     {x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / 3, kStairCabinetTop / 2,
                      z1 + 0.004f},
                     {(x1 - x0) / 3 - 0.06f, kStairCabinetTop - 0.12f, 0.008f}, kDarkWood);
        k.Visual("StairCabinetPlant", {x1 - 0.35f, kStairCabinetTop + 0.2f, (z0 + z1) / 2},
                 {0.3f, 0.4f, 0.3f}, kPlant);
    }

    // Landing: a console with a lamp-lit plant.
    k.Solid("LandingConsole", {-3.55f, kUpperFloor + 0.4f, 6.8f}, {0.34f, 0.8f, 1.0f}, kLightWood);
    k.Visual("LandingPlant", {-3.55f, kUpperFloor + 1.05f, 6.8f}, {0.4f, 0.5f, 0.4f}, kPlant);

    // Nursery: wardrobe, toy box, a round rug, the night-light chest under the window.
    k.Solid("Wardrobe", {-3.66f, kUpperFloor + 0.95f, -1.15f}, {0.56f, 1.9f, 1.1f},
            {0.93f, 0.88f, 0.9f, 1});
    k.Solid("ToyBox", {-3.68f, kUpperFloor + 0.22f, 0.85f}, {0.5f, 0.44f, 0.5f},
            {0.55f, 0.75f, 0.85f, 1});
    k.Visual("Teddy", {-3.68f, kUpperFloor + 0.55f, 0.85f}, Vec3(0.22f), {0.7f, 0.5f, 0.3f, 1});
    MeshMaterial rug;
    rug.baseColour = {0.98f, 0.88f, 0.62f, 1};
    k.Shape("NurseryRug", MeshShape::kCylinder, {-4.6f, kUpperFloor + 0.008f, 0.4f},
            {1.6f, 0.01f, 1.6f}, rug);
    k.Solid("NightLightChest", {-6.02f, kUpperFloor + 0.35f, -0.9f}, {0.42f, 0.7f, 0.8f}, kWhite);
    MeshMaterial glow;
    glow.baseColour = {1.0f, 0.75f, 0.5f, 1};
    glow.emissive = {0.9f, 0.55f, 0.3f};
    glow.unlit = true;
    glow.glowChannel = kNightLight;
    k.Shape("NightLightGlobe", MeshShape::kSphere, {-6.0f, kUpperFloor + 0.8f, -0.9f}, Vec3(0.16f),
            glow);
}

// Framed pictures: a bit of life on the walls.
void Pictures(HouseKit& k) {
    struct Pic {
        Vec3 at;
        bool alongX;
        Vec2 size;
        Vec4 colour;
    };
    const Pic pics[] = {
        {{-1.65f, 1.9f, kWingNorthZ - 0.07f}, true, {0.9f, 0.6f}, {0.35f, 0.55f, 0.7f, 1}},
        {{kMidX - 0.07f, 1.5f, 2.0f}, false, {0.6f, 0.8f}, {0.85f, 0.6f, 0.35f, 1}},
        {{kMidX + 0.07f, 1.5f, 8.0f}, false, {0.5f, 0.7f}, {0.5f, 0.7f, 0.45f, 1}},
        {{kWingX - 0.07f, 1.5f, -0.75f}, false, {0.5f, 0.5f}, {0.95f, 0.8f, 0.5f, 1}},
        {{-4.5f, kUpperFloor + 1.6f, kSouthZ + 0.07f}, true, {0.6f, 0.45f}, {0.7f, 0.6f, 0.9f, 1}},
        {{kWestX + 0.07f, 1.6f, 5.0f}, false, {0.7f, 0.5f}, {0.6f, 0.45f, 0.55f, 1}},
    };
    for (const Pic& p : pics) {
        const Vec3 frame = p.alongX ? Vec3(p.size.x + 0.08f, p.size.y + 0.08f, 0.03f)
                                    : Vec3(0.03f, p.size.y + 0.08f, p.size.x + 0.08f);
        const Vec3 canvas =
            p.alongX ? Vec3(p.size.x, p.size.y, 0.035f) : Vec3(0.035f, p.size.y, p.size.x);
        k.Visual("PictureFrame", p.at, frame, palette::kDarkWood);
        k.Visual("Picture", p.at, canvas, p.colour);
    }
    // The moon, seen through the nursery and changing-room windows.
    MeshMaterial moon;
    moon.baseColour = {0.95f, 0.95f, 0.85f, 1};
    moon.emissive = {0.9f, 0.9f, 0.8f};
    moon.unlit = true;
    k.Shape("Moon", MeshShape::kSphere, {-14.0f, 6.5f, -2.0f}, Vec3(1.2f), moon);
}

}  // namespace

void BuildHouseFurniture(HouseKit& kit, House& house, const HouseOptions& options) {
    World& w = kit.world();
    BabyBed(w, house);
    BabyChair(w, house);
    ChangingDesk(w, house);
    SofaAndTV(w, house);
    Items(w, house, options);
    Furnishings(kit);
    Pictures(kit);
}

}  // namespace lh
