#pragma once
// What the autoplay bot may read of the game to decide what to do next: which level and step
// are running, the highlighted checklist line, what the player carries, what the interaction
// ray names, and where things are. Reads only; the bot acts through input alone.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace lh {
class GameObject;
class Interact;
class LevelScript;
class PlayerController;
}  // namespace lh

namespace lh::autoplay {

// 1, 2 or 3 while a level runs; 0 otherwise (the main menu, a level's first frame).
int LevelNumber();
// The running level's step; 0 when no level runs.
int LevelStep();
// The running level's script (its story table), or null.
const LevelScript* RunningLevelScript();
// The text of the highlighted checklist line (or group, or level three's extra task); empty
// when nothing is highlighted.
std::string HighlightedTask();

PlayerController* Player();
// Sitting on the sofa, or held still by a scripted event: walking and looking do nothing.
bool PlayerSeated();
bool PlayerFrozen();
// The interaction component on the player's view.
Interact* Hands();
bool CarryingBaby();
// "milkBottle", "babyDiaper", "magicWand" while an item is held, else empty.
std::string HeldItem();
// The object the interaction ray names this frame (what a tap would act on), or null.
GameObject* RayTarget();

// Feet of the player body (its floor point) and the eye (the view's position).
Vec3 PlayerFeet();
Vec3 EyePosition();
float BodyYaw();    // degrees, [0, 360)
float ViewPitch();  // degrees, positive looking down

// Points on an object worth aiming at: the centres of its colliders' boxes, then its pivot.
std::vector<Vec3> AimPoints(const GameObject& object);
// The box an object takes up (a trigger volume's, say): its world centre and half sizes; a
// metre-wide box round its pivot when it has no box collider.
struct Bounds {
    Vec3 centre{0}, half{0.5f};
};
Bounds BoundsOf(const GameObject& object);
// Whether a straight line from `eye` reaches `object` (or a part of it) before anything else.
bool InSight(const Vec3& eye, const GameObject& object, const Vec3& point);
// The interaction ray's reach, metres.
float Reach();

// An active object of the running scene by name, or null.
GameObject* FindActive(const std::string& name);

// A door as a player sees it: open or shut, locked, and where its leaf stands on the floor plan
// (from the hinge to the leaf's free edge).
struct DoorState {
    GameObject* object = nullptr;
    bool opened = false, locked = false;
    Vec3 hinge{0}, tip{0};
};
// The door of that name while it is in the house (a door a scripted event took away is none).
std::optional<DoorState> DoorNamed(const std::string& name);
std::optional<DoorState> DoorOf(GameObject& object);

}  // namespace lh::autoplay
