#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/character_controller.h"
#include "game/player/player_dump_system.h"
#include "game/settings/game_settings.h"

namespace lh {

namespace {
// The look pad's axes are scaled by twice the sensitivity (degrees per second per unit).
constexpr float kLookGain = 2.0f;
constexpr const char* kLevelViewButton = "LevelView";
// The stick pushed ahead at least this far counts as walking on for the levelling.
constexpr float kWalkAheadForLevel = 0.3f;
// Within this many degrees of level the view is set level and the easing ends.
constexpr float kLevelDoneDegrees = 0.3f;

enum class Limit { None, Lower, Upper };

// Brings `value` back to the limit of `limits` (lower, upper) it went past, and says which.
Limit HoldWithin(float& value, Vec2 limits) {
    if (value > limits.y) {
        value = limits.y;
        return Limit::Upper;
    }
    if (value < limits.x) {
        value = limits.x;
        return Limit::Lower;
    }
    return Limit::None;
}
}  // namespace

Handle<PlayerController> PlayerController::instance;

void PlayerController::Register() {
    // A live controller of this scene (or one kept from before) is not replaced; one destroyed
    // with its scene is.
    if (!instance.alive()) instance = HandleTo(this);
}

void PlayerController::Awake() {
    // Registering already here lets Start hooks of objects that start before this one see the
    // scene's controller; the previous scene's is gone by now.
    Register();
    gameObject().world().GetOrAddSystem<PlayerDumpSystem>();
}

void PlayerController::Start() {
    Register();
    lookPitch = 0;
    lookYaw = 0;
    mover = GetComponent<CharacterController>();
    if (!mover)
        Log::Line("PlayerController on \"" + gameObject().name() +
                  "\": no CharacterController on the body, walking disabled");
    if (!cameraTransform.alive()) {
        if (GameObject* first = gameObject().child(0)) {
            cameraTransform = first->handle();
        } else {
            Log::Line("PlayerController on \"" + gameObject().name() +
                      "\": no view (cameraTransform unset and no child), looking only turns");
        }
    }
}

void PlayerController::Update() {
    if (!isWatchingTV && !blockPlayer) {
        moveSpeed = kWalkSpeed;
        Walk();
        Look();
    }
    if (blockPlayer) {
        playerIsWalking = false;
        moveSpeed = 0;
    }
}

void PlayerController::Walk() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    playerIsWalking = (h * moveSpeed != 0) || (v * moveSpeed != 0);
    const GameObject& body = gameObject();
    const Vec3 velocity = body.forward() * (v * moveSpeed) + body.right() * (h * moveSpeed);
    // Gravity acts through the mover even with the joystick at rest.
    if (mover) mover->SimpleMove(velocity);
}

void PlayerController::Look() {
    // The player's sensitivity setting scales the scene's, and may turn vertical look over.
    const float s = mouseSensetivity * GameSettings::lookScale();
    const float dt = Time::deltaTime();
    const float vertical = GameSettings::invertY() ? -1.0f : 1.0f;
    const float lookX = Input::GetAxis("Mouse X"), lookY = Input::GetAxis("Mouse Y");
    float yawDelta = lookX * (kLookGain * s) * dt;
    float pitchDelta = vertical * lookY * (kLookGain * s) * dt;
    pitchDelta += LevelingStep(lookX != 0 || lookY != 0, dt);
    lookPitch += pitchDelta;
    lookYaw += yawDelta;

    // The accumulator counts looking up as positive, the view's X angle looking down, hence the
    // opposite limit for the view.
    if (const Limit held = HoldWithin(lookPitch, clampXaxis); held != Limit::None) {
        SetViewPitch(held == Limit::Upper ? clampXaxis.x : clampXaxis.y);
        pitchDelta = 0;
    }
    if (clampByY && HoldWithin(lookYaw, clampYaxis) != Limit::None) {
        SetBodyYaw(lookYaw);
        yawDelta = 0;
    }

    // Both turns are about the node's own axes: pitch about its left axis (positive looks up),
    // yaw about its up axis (positive turns right).
    if (GameObject* v = cameraTransform.get(); v && pitchDelta != 0)
        v->SetLocalRotation(v->localRotation() * glm::angleAxis(glm::radians(pitchDelta), -kRight));
    if (yawDelta != 0) {
        GameObject& body = gameObject();
        body.SetLocalRotation(body.localRotation() * glm::angleAxis(glm::radians(yawDelta), kUp));
    }
}

float PlayerController::LevelingStep(bool looking, float dt) {
    if (Input::GetButtonDown(kLevelViewButton)) levelling_ = true;
    // Only a person's stick or pad walking: the QA script and the autoplay feed other sources.
    const float ahead = std::max(Input::GetAxisFrom(InputSource::Touch, "Vertical"),
                                 Input::GetAxisFrom(InputSource::Gamepad, "Vertical"));
    walkedWithoutLook_ = ahead >= kWalkAheadForLevel && !looking ? walkedWithoutLook_ + dt : 0;
    if (looking) levelling_ = false;
    const bool walkLevel = walkedWithoutLook_ >= walkLevelDelay && walkLevelSeconds > 0;
    if (looking || !(levelling_ || walkLevel) || !cameraTransform.get()) return 0;
    const float pitch = viewPitch();  // positive looking down; the step is up +
    if (std::abs(pitch) <= kLevelDoneDegrees) {
        levelling_ = false;
        return pitch;
    }
    const float seconds = levelling_ ? std::max(levelTapSeconds, 1e-3f) : walkLevelSeconds;
    return pitch * (1 - std::exp(-dt / seconds));
}

void PlayerController::SetViewPitch(float degrees) {
    GameObject* v = cameraTransform.get();
    if (!v) return;
    const Vec3 e = v->eulerAngles();
    v->SetEulerAngles({degrees, e.y, e.z});
}

void PlayerController::SetBodyYaw(float degrees) {
    GameObject& body = gameObject();
    const Vec3 e = body.eulerAngles();
    body.SetEulerAngles({e.x, degrees, e.z});
}

float PlayerController::viewPitch() const {
    const GameObject* v = cameraTransform.get();
    return v ? SignedDegrees(v->localEulerAngles().x) : 0.0f;
}

void PlayerController::TeleportTo(const Vec3& position, float yawDegrees) {
    if (mover) {
        mover->Teleport(position);
    } else {
        gameObject().SetPosition(position);
    }
    SetBodyYaw(yawDegrees);
}

void PlayerController::AimAt(const Vec3& point) {
    // A view set off the body's axis moves as the body turns, so refine the turn a few times.
    constexpr int kAimPasses = 3;
    constexpr float kMinDistance = 1e-5f;  // metres
    for (int pass = 0; pass < kAimPasses; ++pass) {
        const GameObject* v = cameraTransform.get();
        const Vec3 d = point - (v ? v->position() : gameObject().position());
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (flat < kMinDistance && std::abs(d.y) < kMinDistance) return;  // no direction
        if (flat >= kMinDistance) SetBodyYaw(glm::degrees(std::atan2(d.x, d.z)));
        SetViewPitch(-glm::degrees(std::atan2(d.y, flat)));
    }
}

}  // namespace lh
