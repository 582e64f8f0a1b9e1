/*
 * Answers the autoplay bot's questions by looking up the live game afresh on every call, so
 * nothing is cached here between frames or scenes. Level queries start from the current world's
 * running script, body queries go through Player(), and view and carrying queries go through
 * Hands(). Where the world, script, player or view is absent, a query falls back to a neutral
 * value such as 0, null or empty, so the bot can ask in the menu too. Aiming, bounds, sight and
 * door queries work from an object's colliders and transform.
 */
#include "app/autoplay/game_queries.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/static_boxes.h"
#include "game/baby/baby_controller.h"
#include "game/household/door_handler.h"
#include "game/layers.h"
#include "game/story/checklist.h"
#include "game/story/level_script.h"
#include "game/player/player_view.h"
#include "game/scenes/player_rig.h"

namespace lh::autoplay {

namespace {

// What blocks a line of sight: everything but the player's body and what it carries.
constexpr int kSightMask = ~(LayerMask(kCarriedLayer) | LayerMask(kPlayerLayer));

// The first match in list order wins, and a group's own heading is tested before its lines.
// Inactive groups are skipped along with their lines, and only direct children are searched.
std::string HighlightedIn(const std::vector<Handle<Text>>& groups) {
    for (const auto& g : groups) {
        const Text* group = g.get();
        if (!group || !group->gameObject().activeSelf()) continue;
        if (Checklist::StateOf(*group) == "highlighted") return group->text();
        for (const GameObject* line : group->gameObject().children())
            if (const auto* t = line->GetComponent<Text>();
                t && Checklist::StateOf(*t) == "highlighted")
                return t->text();
    }
    return {};
}

// The object a hit stands for, as the interaction ray sees it (a baby's limb is the baby).
const GameObject* Owner(const GameObject* hit) {
    // The walk starts at the hit itself, so a hit on the baby's root also returns the baby.
    for (const GameObject* up = hit; up; up = up->parent())
        if (up->GetComponent<BabyController>()) return up;
    return hit;
}

// An object counts as part of itself; a null part belongs to nothing.
bool IsPartOf(const GameObject* part, const GameObject& whole) {
    for (const GameObject* up = part; up; up = up->parent())
        if (up == &whole) return true;
    return false;
}

}  // namespace

const LevelScript* RunningLevelScript() {
    World* w = World::currentOrNull();
    return w ? LevelScript::Running(*w) : nullptr;
}

int LevelNumber() {
    const LevelScript* s = RunningLevelScript();
    return s ? s->levelNumber() : 0;
}

int LevelStep() {
    const LevelScript* s = RunningLevelScript();
    return s ? s->step() : 0;
}

// The extra task is asked first, so it hides a highlighted group line while both are lit.
std::string HighlightedTask() {
    const LevelScript* s = RunningLevelScript();
    if (!s) return {};
    if (const Text* extra = s->extraTask();
        extra && extra->gameObject().activeSelf() && Checklist::StateOf(*extra) == "highlighted")
        return extra->text();
    return HighlightedIn(s->allGroups);
}

// A player that exists but is inactive in the hierarchy reads as null, which sends the body
// queries below to their fallbacks.
PlayerController* Player() {
    PlayerController* p = PlayerController::instance.get();
    return p && p->gameObject().activeInHierarchy() ? p : nullptr;
}

Interact* Hands() { return PlayerViewInteract(); }

bool CarryingBaby() {
    const Interact* h = Hands();
    return h && h->isCarryingBaby;
}

// The flag is checked before the kind, so a kind left over after the item is gone is not reported.
std::string HeldItem() {
    const Interact* h = Hands();
    return h && h->isHoldingItem ? h->heldItemKind : std::string();
}

GameObject* RayTarget() {
    // The interaction's own rules (walls stop it, a near miss counts), from the view as it is.
    const Interact* h = Hands();
    return h ? h->AimAhead().target : nullptr;
}

// With no player this is the world origin, which a caller can't tell from a real position; check
// Player() first where it matters.
Vec3 PlayerFeet() {
    const PlayerController* p = Player();
    return p ? p->gameObject().position() - Vec3(0, player_rig::kStandingPivot, 0) : Vec3(0);
}

Vec3 EyePosition() {
    const Interact* h = Hands();
    return h ? h->gameObject().position()
             : PlayerFeet() + Vec3(0, player_rig::kStandingPivot + player_rig::kEyeAbovePivot, 0);
}

float BodyYaw() {
    const PlayerController* p = Player();
    return p ? p->gameObject().eulerAngles().y : 0.0f;
}

float ViewPitch() {
    const PlayerController* p = Player();
    return p ? p->viewPitch() : 0.0f;
}

// The pivot is always added last, so the list is never empty: two static boxes and a box collider
// give four points.
std::vector<Vec3> AimPoints(const GameObject& object) {
    std::vector<Vec3> out;
    const Mat4 m = object.localToWorld();
    auto world = [&](const Vec3& local) { return Vec3(m * Vec4(local, 1)); };
    if (const auto* boxes = object.GetComponent<StaticBoxes>())
        for (const auto& b : boxes->boxes()) out.push_back(world(b.center));
    if (const auto* box = object.GetComponent<BoxCollider>()) out.push_back(world(box->center()));
    out.push_back(object.position());
    return out;
}

Bounds BoundsOf(const GameObject& object) {
    const auto* box = object.GetComponent<BoxCollider>();
    if (!box) return {object.position(), Vec3(0.5f)};
    return {object.position() + box->center(), box->size() * 0.5f};
}

// A ray that meets nothing counts as clear, so an object without a collider can still be in sight.
bool InSight(const Vec3& eye, const GameObject& object, const Vec3& point) {
    const Vec3 d = point - eye;
    const float len = glm::length(d);
    if (len < 1e-4f) return true;
    RaycastHit hit;
    // Stop a little short of the point: a hit past it cannot be in the way.
    if (!Physics::Raycast(eye, d, len + 0.05f, kSightMask, &hit) || !hit.object) return true;
    return IsPartOf(hit.object, object) || IsPartOf(Owner(hit.object), object);
}

float Reach() {
    const Interact* h = Hands();
    return h ? h->rayDistance : 1.5f;
}

// Names may repeat, so inactive namesakes are passed over and the first active one is taken.
GameObject* FindActive(const std::string& name) {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    for (GameObject* o : w->FindAll(name))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

bool PlayerSeated() {
    const PlayerController* p = Player();
    return p && p->isWatchingTV;
}

bool PlayerFrozen() {
    const PlayerController* p = Player();
    return p && p->blockPlayer;
}

std::optional<DoorState> DoorOf(GameObject& object) {
    const auto* d = object.GetComponent<DoorHandler>();
    if (!d || !object.activeInHierarchy()) return std::nullopt;
    DoorState s{&object, d->isOpened, d->isLocked, object.position(), {}};
    // The leaf runs along the door's own +X from the hinge.
    const auto* box = object.GetComponent<BoxCollider>();
    s.tip = s.hinge + object.rotation() * Vec3(box ? box->size().x : 0.9f, 0, 0);
    return s;
}

std::optional<DoorState> DoorNamed(const std::string& name) {
    GameObject* o = FindActive(name);
    return o ? DoorOf(*o) : std::nullopt;
}

}  // namespace lh::autoplay
