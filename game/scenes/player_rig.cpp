#include "game/scenes/player_rig.h"

#include <utility>

#include "engine/audio/sound_emitter.h"
#include "engine/audio/sound_listener.h"
#include "engine/core/camera.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/house/house.h"
#include "game/layers.h"
#include "game/player/foot_steps_player.h"
#include "game/player/hold_clearance.h"
#include "game/player/player_controller.h"

namespace lh {

using namespace player_rig;

namespace {
// A drag across a quarter of the screen's width turns the view 90 degrees (at the player's
// 100 % sensitivity): 360 degrees per screen width, and the controller doubles the value.
constexpr float kLookSensitivity = 180.0f;
// Hold points under the view, metres (x right, y up, z ahead).
constexpr Vec3 kMilkBottleHold{0.2f, -0.21f, 0.4f};
constexpr Vec3 kBabyHold{0.27f, -0.28f, 0.62f};
constexpr Vec3 kDiaperHold{-0.2f, -0.26f, 0.45f};
constexpr Vec3 kMagicWandHold{0.26f, -0.26f, 0.5f};
// The carried baby sits low and to the right, so the way ahead stays in view while its head
// and shoulders show at the bottom of the screen, small enough to leave a phone's short screen
// mostly free.
constexpr Vec3 kBabyHoldEuler{0, -20.0f, 0};
// Drawn back from a wall, below the view by the chest: the baby, and a small item.
constexpr Vec3 kBabyTucked{0.2f, -0.62f, 0.1f};
// On the way there the baby comes in toward the chest first, still in view.
constexpr Vec3 kBabyDrawnIn{0.24f, -0.3f, 0.4f};
constexpr Vec3 kItemTucked{0.16f, -0.45f, 0.1f};
// The light that travels with the view, lighting what is carried; just above the eye.
constexpr Vec3 kViewLightAt{0.05f, 0.12f, 0.0f};
constexpr Vec3 kViewLightColour{1.0f, 0.9f, 0.78f};
constexpr float kViewLightIntensity = 0.6f;
constexpr float kViewLightRange = 1.8f;  // metres
}  // namespace

PlayerRig BuildPlayer(World& world, const PlayerRigSettings& s) {
    PlayerRig rig;
    GameObject& body = world.CreateObject("Player");
    body.SetTag("Player");
    // What the player carries touches nothing: the body walks through its arms' load, and the
    // baby's dangling legs never catch on a wall or a cot's side (the load draws back past
    // them below the view) to stay behind there.
    body.SetLayer(kPlayerLayer);
    constexpr int kLayers = 32;
    for (int layer = 0; layer < kLayers; ++layer)
        Physics::IgnoreLayerCollision(kCarriedLayer, layer);
    body.SetPositionAndRotation(s.position, QuatFromEuler({0, s.yawDegrees, 0}));
    rig.body = &body;

    // The view is the body's first child.
    GameObject& view = world.CreateObject("MainCamera", &body);
    view.SetTag("MainCamera");
    view.SetLocalPosition({0, kEyeAbovePivot, 0});
    view.AddComponent<Camera>();
    view.AddComponent<SoundListener>();
    rig.view = &view;
    auto hold = [&](const char* name, Vec3 at) {
        GameObject& o = world.CreateObject(name, &view);
        o.SetLocalPosition(at);
        return &o;
    };
    rig.milkBottlePos = hold("milkBottlePos", kMilkBottleHold);
    rig.babyPos = hold("babyPos", kBabyHold);
    rig.diaperPos = hold("diaperPos", kDiaperHold);
    rig.magicWandPos = hold("magicWandPos", kMagicWandHold);
    rig.babyPos->SetLocalEulerAngles(kBabyHoldEuler);
    // What is carried draws in, and then back below the view, rather than into a wall.
    const std::pair<GameObject*, Vec3> tucks[] = {{rig.milkBottlePos, kItemTucked},
                                                  {rig.babyPos, kBabyTucked},
                                                  {rig.diaperPos, kItemTucked * Vec3(-1, 1, 1)},
                                                  {rig.magicWandPos, kItemTucked}};
    for (const auto& tuck : tucks) {
        GameObject* point = tuck.first;
        const Vec3 tucked = tuck.second;
        point->AddComponentWith<HoldClearance>([&](HoldClearance& c) {
            c.restPosition = point->localPosition();
            c.tuckedPosition = tucked;
            if (point == rig.babyPos) c.drawnInPosition = kBabyDrawnIn;
        });
    }
    GameObject& lamp = world.CreateObject("ViewLight", &view);
    lamp.SetLocalPosition(kViewLightAt);
    rig.viewLight = &lamp.AddComponentWith<Light>([](Light& l) {
        l.color = kViewLightColour;
        l.intensity = kViewLightIntensity;
        l.range = kViewLightRange;
        l.SetEnabled(false);
    });

    rig.controller = &body.AddComponentWith<PlayerController>([&](PlayerController& p) {
        p.cameraTransform = view.handle();
        p.mouseSensetivity = kLookSensitivity;
        p.clampXaxis = {-75.0f, 75.0f};
    });
    body.AddComponentWith<CharacterController>([](CharacterController& c) {
        c.SetHeight(kCapsuleHeight);
        c.SetRadius(kCapsuleRadius);
    });
    body.AddComponent<FootStepsPlayer>();
    body.AddComponent<SoundEmitter>();
    return rig;
}

}  // namespace lh
