#include "game/scenes/task_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/house_rooms.h"
#include "game/scenes/task_hints.h"

namespace lh {

namespace {

// How far in from the screen's edges the arrow stands, layout units: under the checklist at the
// top, above the stick and buttons at the bottom.
constexpr float kInsetSide = 110.0f;
constexpr float kInsetTop = 150.0f;
constexpr float kInsetBottom = 200.0f;
// The object counts as in view this far inside the frame's edges (fraction of the half-size).
constexpr float kInViewMargin = 0.9f;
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

    const GameObject& eye = cam->gameObject();
    const Vec3 d = glm::inverse(eye.rotation()) * (target->position() - eye.position());
    const Vec2 half = c->layoutSize() * 0.5f;
    const float tanV = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float tanH = tanV * half.x / half.y;
    // Where the object lies on screen, in units of the half-screen (x right, y down).
    const Vec2 towards{d.x / tanH, -d.y / tanV};
    const bool ahead = d.z > 0.01f;
    const Vec2 projected = ahead ? towards / d.z : Vec2(0);
    const bool onScreen = ahead && std::abs(projected.x) < kInViewMargin &&
                          std::abs(projected.y) < kInViewMargin;
    const std::string_view targetRoom = house::RoomNameAt(target->position());
    const bool otherRoom = targetRoom != house::RoomNameAt(eye.position());
    if (onScreen && !otherRoom) return Hide();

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
        at_ = direction_ * std::min(reach(direction_.x, lo.x, hi.x),
                                    reach(direction_.y, lo.y, hi.y));
    }
    if (!a->activeSelf()) a->SetActive(true);
    if (auto* rt = a->GetComponent<RectTransform>()) rt->offset = at_;
    if (Text* g = glyph.get()) g->SetText(GlyphFor(direction_));
    if (Text* r = room.get()) r->SetText(otherRoom ? std::string(targetRoom) : std::string());
}

}  // namespace lh
