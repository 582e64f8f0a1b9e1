#pragma once
// The smallest scene a player needs: a floor box and a body (capsule mover, controller,
// footsteps, sound emitter) whose first child is the view with the camera.
#include <functional>

#include "engine/audio/sound_emitter.h"
#include "engine/context/app_context.h"
#include "engine/core/camera.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/player/foot_steps_player.h"
#include "game/player/player_controller.h"
#include "game/sounds/game_sounds.h"
#include "tests/game/fixtures/frame.h"

namespace lh::test {

inline constexpr float kEyeHeight = 1.6f;      // metres above the body's origin
inline constexpr float kCapsuleHeight = 1.8f;  // metres
inline constexpr float kCapsuleRadius = 0.3f;  // metres

struct PlayerSettings {
    std::function<void(PlayerController&)> controller = [](PlayerController&) {};
    std::function<void(FootStepsPlayer&)> steps = [](FootStepsPlayer&) {};
};

// Builds the body at `at` on a 40 m floor whose top is y = 0.
inline GameObject& BuildPlayer(World& w, const PlayerSettings& s, Vec3 at = {0, 0.02f, 0},
                               const char* name = "Player") {
    GameObject& body = w.CreateObject(name);
    body.SetTag("Player");
    body.SetPosition(at);
    GameObject& view = w.CreateObject("MainCamera", &body);
    view.SetTag("MainCamera");
    view.SetLocalPosition({0, kEyeHeight, 0});
    view.AddComponent<Camera>();
    body.AddComponentWith<PlayerController>([&](PlayerController& p) {
        p.cameraTransform = view.handle();
        p.mouseSensetivity = 50;  // 100 degrees per second at full axis
        s.controller(p);
    });
    body.AddComponentWith<CharacterController>([](CharacterController& c) {
        c.SetHeight(kCapsuleHeight);
        c.SetRadius(kCapsuleRadius);
        c.SetCenter({0, kCapsuleHeight / 2, 0});
    });
    body.AddComponentWith<FootStepsPlayer>([&](FootStepsPlayer& f) { s.steps(f); });
    body.AddComponent<SoundEmitter>();
    return body;
}

inline void BuildFloor(World& w) {
    GameObject& floor = w.CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.SetSize({40, 1, 40}); });
}

class PlayerScene {
public:
    explicit PlayerScene(PlayerSettings settings = {}) : settings_(std::move(settings)) {
        Random::Seed(7);
        GameSounds::Install();
        world.RegisterScene(1, "PlayerTest", [this](World& w) {
            BuildFloor(w);
            BuildPlayer(w, settings_);
        });
        world.LoadSceneNow("PlayerTest");
        body = world.Find("Player");
        view = body->child(0);
        player = body->GetComponent<PlayerController>();
        steps = body->GetComponent<FootStepsPlayer>();
        emitter = body->GetComponent<SoundEmitter>();
        // Let the capsule settle on the floor before anything is measured.
        world.Advance(0.2, kFrame);
    }

    void Axis(const char* name, float value) { Input::SetAxis(InputSource::Script, name, value); }
    void Step(double seconds, double frame = kFrame) { world.Advance(seconds, frame); }

    AppContext context;  // declared first: ends after the world
    World world;
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    PlayerController* player = nullptr;
    FootStepsPlayer* steps = nullptr;
    SoundEmitter* emitter = nullptr;

private:
    PlayerSettings settings_;
};

}  // namespace lh::test
