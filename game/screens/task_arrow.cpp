#include "game/screens/task_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/layers.h"
#include "game/house/house_rooms.h"
#include "game/screens/task_hints.h"

namespace lh {

namespace {

// How far in from the screen's edges the arrow stands, layout units: under the checklist (a
// quarter of the height at its tallest) at the top, above the stick and buttons at the bottom.
constexpr float kInsetSide = 110.0f;
constexpr float kInsetTop = 215.0f;
constexpr float kInsetBottom = 200.0f;
// The object counts as in view this far inside the frame's edges (fraction of the half-size).
constexpr float kInViewMargin = 0.9f;
// Heights apart that put the object on another storey, metres.
constexpr float kStoreyApart = 1.6f;
// The object's own size, metres: the line of sight stops this short of its centre.
constexpr float kSightMargin = 0.25f;
// On screen in another room: the arrow stands this far above the object's point.
constexpr float kOverTarget = 40.0f;

// The arrows of the eight directions, counter-clockwise on screen from "right" (y down).
const char* const kGlyphs[8] = {"\u2192", "\u2197", "\u2191", "\u2196",
                                "\u2190", "\u2199", "\u2193", "\u2198"};

const char* GlyphFor(Vec2 dir) {
    const float angle = std::atan2(-dir.y, dir.x);  // counter-clockwise, y up
    int octant = static_cast<int>(std::lround(angle / (3.14159265f / 4)));
    octant = (octant % 8 + 8) % 8;
    return kGlyphs[octant];
}

// Whether nothing solid stands between the eye and the object (walls, closed doors, furniture;
// not the player, nor what it carries): the first thing the ray meets is the object itself (or
// a part of it), or nothing short of its centre.
bool InSight(const Vec3& eye, const GameObject& target) {
    const Vec3 d = target.position() - eye;
    const float reach = glm::length(d) - kSightMargin;
    if (reach <= 0) return true;
    const int mask = kAllLayers & ~(1 << kPlayerLayer) & ~(1 << kCarriedLayer);
    RaycastHit hit;
    if (!Physics::Raycast(eye, d, reach, mask, &hit)) return true;
    for (const GameObject* o = hit.collider ? &hit.collider->gameObject() : nullptr; o;
         o = o->parent())
        if (o == &target) return true;
    return false;
}

}  // namespace

void TaskArrow::Hide() {
    if (GameObject* a = arrow.get(); a && a->activeSelf()) a->SetActive(false);
}

void TaskArrow::Update() {
    const TaskHints* th = hints.get();
    const GameObject* target = th ? th->target() : nullptr;
    const Camera* cam = view.get();
    const Canvas* c = canvas.get();
    GameObject* a = arrow.get();
    if (!target || !cam || !c || !a) return Hide();
    for (const Handle<GameObject>& card : coveredBy)
        if (const GameObject* o = card.get(); o && o->activeInHierarchy()) return Hide();

    const GameObject& eye = cam->gameObject();
    // On another storey the way runs over the stairs: the arrow leads to them first.
    const bool otherStorey = std::abs(target->position().y - eye.position().y) > kStoreyApart &&
                             !house::OnStairs(eye.position());
    const Vec3 goal = otherStorey ? house::StairsEnd(eye.position().y < target->position().y)
                                  : target->position();
    const Vec3 d = glm::inverse(eye.rotation()) * (goal - eye.position());
    const Vec2 half = c->layoutSize() * 0.5f;
    const float tanV = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float tanH = tanV * half.x / half.y;
    // Where the object lies on screen, in units of the half-screen (x right, y down).
    const Vec2 towards{d.x / tanH, -d.y / tanV};
    const bool ahead = d.z > 0.01f;
    const Vec2 projected = ahead ? towards / d.z : Vec2(0);
    const bool onScreen =
        ahead && std::abs(projected.x) < kInViewMargin && std::abs(projected.y) < kInViewMargin;
    const std::string_view targetRoom = house::RoomNameAt(target->position());
    const bool otherRoom = targetRoom != house::RoomNameAt(eye.position());
    // In front of the view with nothing between (across a doorway counts): the glow shows it.
    if (onScreen && !otherStorey && (!otherRoom || InSight(eye.position(), *target))) return Hide();

    // Where the arrow may stand, from the screen's centre.
    const Vec2 lo{-(half.x - kInsetSide), -(half.y - kInsetTop)};
    const Vec2 hi{half.x - kInsetSide, half.y - kInsetBottom};
    if (onScreen) {
        // Seen through a wall: over where it is, pointing down at it.
        at_ = glm::clamp(Vec2(projected.x * half.x, projected.y * half.y - kOverTarget), lo, hi);
        direction_ = {0, 1};
    } else {
        // Behind the view, up and down hardly matter: the arrow goes to the side to turn to.
        const Vec2 dir = ahead ? towards * half : Vec2(d.x >= 0 ? 1.0f : -1.0f, 0);
        direction_ = glm::length(dir) < 1e-4f ? Vec2(1, 0) : glm::normalize(dir);
        // Out along the direction until the edge of where it may stand.
        auto reach = [](float dir, float low, float high) {
            if (std::abs(dir) < 1e-4f) return 1e9f;
            return (dir > 0 ? high : -low) / std::abs(dir);
        };
        at_ =
            direction_ * std::min(reach(direction_.x, lo.x, hi.x), reach(direction_.y, lo.y, hi.y));
    }
    if (!a->activeSelf()) a->SetActive(true);
    if (auto* rt = a->GetComponent<RectTransform>()) rt->offset = at_;
    if (Text* g = glyph.get()) g->SetText(GlyphFor(direction_));
    if (Text* r = room.get()) r->SetText(otherRoom ? std::string(targetRoom) : std::string());
}

}  // namespace lh
