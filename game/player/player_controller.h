#pragma once
// The first-person controller of the player body: walks and turns with the virtual joystick and
// look pad. The body's first child is the view (the main camera): pitch is the view's local X
// rotation, yaw the body's Y rotation.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/household/seat_occupant.h"

namespace lh {

class CharacterController;

class PlayerController : public Component, public SeatOccupant {
public:
    // Walking speed while free, metres per second.
    static constexpr float kWalkSpeed = 1.25f;

    // The registered controller of the running level scene.
    static Handle<PlayerController> instance;

    float moveSpeed = kWalkSpeed;     // m/s; reset to kWalkSpeed on every free frame
    bool isWatchingTV = false;        // true while the player sits on the sofa
    void OnSeated(bool seated) override { isWatchingTV = seated; }
    bool playerIsWalking = false;     // the last walking step had a non-zero speed
    bool blockPlayer = false;         // set by level three's scripted sequences
    // Look degrees per unit of look axis and second, halved. The look axes are rates in screen
    // widths per second, so 2 x this is the turn of a drag across the whole screen.
    float mouseSensetivity = 50.0f;
    Handle<GameObject> cameraTransform;  // the view node that pitches; the first child if unset
    float lookPitch = 0;                 // degrees of pitch input since the scene started (up +)
    float lookYaw = 0;                   // degrees of yaw input since the scene started
    bool clampByY = false;
    Vec2 clampXaxis{-80.0f, 80.0f};        // lower, upper limit of lookPitch, degrees
    Vec2 clampYaxis{-90.0f, 90.0f};        // lower, upper limit of lookYaw, degrees
    CharacterController* mover = nullptr;  // on the same object; looked up at scene start
    // Levelling the view. Walking ahead with the on-screen stick or a pad and no look input for
    // walkLevelDelay seconds, the view eases back toward level (most of the way in about
    // walkLevelSeconds); the virtual button "LevelView" (a double tap on the look pad) levels it
    // at once, in about levelTapSeconds. Any look input takes over again. The QA script and the
    // autoplay set the view themselves and never trigger it.
    float walkLevelDelay = 0.75f;
    float walkLevelSeconds = 0.8f;
    float levelTapSeconds = 0.12f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Moves the body through the mover (so physics agrees) and sets its world yaw; the view
    // keeps its pitch. Used by the QA script.
    void TeleportTo(const Vec3& position, float yawDegrees);
    // Turns body yaw and view pitch so the view looks at `point`. Used by the QA script.
    void AimAt(const Vec3& point);
    // The view's pitch in degrees, positive looking down, in (-180, 180].
    float viewPitch() const;
    GameObject* view() const { return cameraTransform.get(); }

private:
    void Register();
    void Walk();
    void Look();
    // This frame's pitch toward level (degrees, up +), 0 when the view is left alone.
    float LevelingStep(bool looking, float dt);
    void SetViewPitch(float degrees);
    void SetBodyYaw(float degrees);
    float walkedWithoutLook_ = 0;  // seconds walking by hand with no look input
    bool levelling_ = false;       // "LevelView" was pressed and the view is not level yet
};

}  // namespace lh
