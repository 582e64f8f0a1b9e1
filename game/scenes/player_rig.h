#pragma once
// The player object of a level scene: the body (tagged "Player") with the controller, the
// character capsule, the footsteps and their sound emitter; its first child the view (the main
// camera) carrying the four hold points of what the player carries.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class Light;
class PlayerController;

struct PlayerRigSettings {
    Vec3 position{0};  // the body's pivot: the capsule's centre
    float yawDegrees = 0;
};

struct PlayerRig {
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    PlayerController* controller = nullptr;
    GameObject *milkBottlePos = nullptr, *babyPos = nullptr, *diaperPos = nullptr,
               *magicWandPos = nullptr;
    Light* viewLight = nullptr;  // the soft light that travels with the view, off at first
};

namespace player_rig {
// The capsule, metres. The pivot is the capsule's centre, so a body standing on a floor has its
// pivot kStandingPivot above it (the fixed player poses of the levels are written that way).
inline constexpr float kCapsuleHeight = 1.52f;
inline constexpr float kCapsuleRadius = 0.28f;
inline constexpr float kStandingPivot = kCapsuleHeight / 2;
inline constexpr float kEyeAbovePivot = 0.74f;
}  // namespace player_rig

PlayerRig BuildPlayer(World& world, const PlayerRigSettings& settings);

}  // namespace lh
