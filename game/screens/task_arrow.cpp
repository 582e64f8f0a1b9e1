#include "game/screens/task_arrow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_joystick.h"
#include "engine/ui/ui_rect.h"
#include "game/house/house_layout.h"
#include "game/house/house_rooms.h"
#include "game/house/house_way.h"
#include "game/layers.h"
#include "game/player/player_view.h"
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
// Which floor the player and the object are on: the eye stands this high over the feet, and
// the feet count as upstairs from half the flight up; an object up to this far under the upper
// floor (a baby on the nursery carpet, its pivot low) is upstairs.
constexpr float kEyeHeight = 1.5f;
constexpr float kUpperFloorReach = 0.3f;
// The object's own size, metres: the line of sight stops this short of its centre.
constexpr float kSightMargin = 0.25f;
// On screen in another room: the arrow stands this far above the object's point.
constexpr float kOverTarget = 40.0f;
// What the arrow takes on screen around where it stands, layout units: its disc, and its room's
// name under it (a short name's width); kept this far from any button.
constexpr float kHalfWidth = 85.0f;
constexpr float kAbove = 32.0f;
constexpr float kBelow = 70.0f;
constexpr float kButtonGap = 10.0f;
// The context label under the dot, and the half-width of its line that the arrow keeps off.
constexpr const char* kContextLabel = "InteractionDesc";
constexpr const char* kCloserCue = "CloserCue";
// Before the room's name while the arrow stands over the doorway to take; over the way down a
// flight; after the room's name when it lies downstairs.
constexpr const char* kThisWay = "This way: ";
constexpr const char* kDownTheStairs = "Down the stairs: ";
constexpr const char* kDownstairs = ", downstairs";
// The upper floor's rooms are named for a player below ("Nursery, upstairs", "Upstairs"); up
// there the "upstairs" read as "go up" to a player already on the landing.
constexpr std::string_view kUpstairsSuffix = ", upstairs";
constexpr const char* kLanding = "Landing";
// Under the arrow while what the task needs is in the player's room, below the view: the
// arrow's slope (down, of its unit direction) from which it says so.
constexpr const char* kLookDown = "Look down";
constexpr float kLookDownSlope = 0.8f;
// Over the way to take, a marker pointing down at it (a plain down arrow read as "go back").
constexpr const char* kMarker = "▼";
// The way more than this many degrees off the facing: turn round, to the left or the right.
constexpr float kBehindDegrees = 120.0f;
constexpr const char* kTurnLeft = "↶";
constexpr const char* kTurnRight = "↷";
// A bold glyph's width, of the font size (with the plate's padding), for the name's room.
constexpr float kNameCharWidth = 0.6f;

size_t Glyphs(const std::string& s) {
    size_t n = 0;  // code points of the UTF-8 text
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n + 2;
}

// The checklist in the top-left corner: the arrow stands below it, however tall it has grown.
constexpr const char* kChecklist = "ChecklistPanel";
constexpr float kLabelHalfWidth = 200.0f;

// The arrows of the eight directions, counter-clockwise on screen from "right" (y down). Written
// as themselves: the browser build's fonts keep the characters its sources spell out.
const char* const kGlyphs[8] = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};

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

std::string ShownRoomName(std::string_view room, const Vec3& eye) {
    if (eye.y < house::kUpperFloor) return std::string(room);
    if (room == "Upstairs") return kLanding;
    if (room.ends_with(kUpstairsSuffix)) room.remove_suffix(kUpstairsSuffix.size());
    return std::string(room);
}

}  // namespace

void TaskArrow::Start() {
    const Canvas* c = canvas.get();
    if (!c) return;
    for (Text* t : c->gameObject().GetComponentsInChildren<Text>(true))
        if (t->gameObject().name() == kContextLabel)
            label_ = HandleOf(t);
        else if (t->gameObject().name() == kCloserCue)
            cue_ = HandleOf(t);
    for (GameObject* o : c->gameObject().children())
        if (o->name() == kChecklist) checklist_ = o->handle();
    for (TouchControls* tc : c->gameObject().GetComponentsInChildren<TouchControls>(true)) {
        controls_ = HandleOf(tc);
        for (GameObject* b :
             {tc->interactButton, tc->dropButton, tc->standUpButton, tc->pauseButton})
            if (b) buttons_.push_back(b->handle());
        // The walking stick too: the room's name drawn over it hid the thumb's place.
        if (tc->joystick) {
            stick_ = tc->joystick->gameObject().handle();
            buttons_.push_back(stick_);
        }
    }
}

std::optional<UiRect> TaskArrow::ChecklistRect() const {
    const GameObject* list = checklist_.get();
    const auto* rt =
        list && list->activeInHierarchy() ? list->GetComponent<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return rt->LayoutRect();
}

bool TaskArrow::UnderTheChecklist(Vec2 at) const {
    const std::optional<UiRect> r = ChecklistRect();
    return r && r->Contains(at);
}

void TaskArrow::KeepClearOfChecklist(const Canvas& c) {
    const std::optional<UiRect> list = ChecklistRect();
    if (!list) return;
    const GameObject* a = arrow.get();
    const auto* own = a ? a->GetComponent<RectTransform>() : nullptr;
    const Vec2 centre = own ? own->LayoutRect().centre() - own->offset : c.layoutSize() * 0.5f;
    const UiRect& r = *list;
    const Vec2 at = centre + at_;
    const bool overlaps = at.x - kHalfWidth < r.position.x + r.size.x &&
                          at.y - kAbove - kButtonGap < r.position.y + r.size.y;
    // Down, just below it.
    if (overlaps) at_.y = r.position.y + r.size.y + kAbove + kButtonGap - centre.y;
}

void TaskArrow::KeepClearOfButtons(const Canvas& c) {
    // Where the arrow's offset counts from: the middle of the area the canvas lays out in (the
    // safe area, less a banner's room), as the buttons' own rects do. With keys, mouse or a pad
    // in use the on-screen controls are not drawn.
    if (const TouchControls* tc = controls_.get(); tc && !tc->shown()) return;
    const GameObject* a = arrow.get();
    const auto* own = a ? a->GetComponent<RectTransform>() : nullptr;
    const Vec2 centre = own ? own->LayoutRect().centre() - own->offset : c.layoutSize() * 0.5f;
    for (const Handle<GameObject>& h : buttons_) {
        const GameObject* b = h.get();
        const auto* rt = b && b->activeInHierarchy() ? b->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const UiRect r = rt->LayoutRect();
        const Vec2 at = centre + at_;
        const bool overlaps = at.x + kHalfWidth + kButtonGap > r.position.x &&
                              at.x - kHalfWidth - kButtonGap < r.position.x + r.size.x &&
                              at.y + kBelow + kButtonGap > r.position.y &&
                              at.y - kAbove - kButtonGap < r.position.y + r.size.y;
        if (!overlaps) continue;
        // Above the walking stick, staying by the screen's side.
        if (h == stick_) {
            at_.y = r.position.y - kBelow - kButtonGap - centre.y;
            continue;
        }
        // Inward, past the button: from a button right of centre to its left, and the other way.
        if (r.centre().x > centre.x)
            at_.x = r.position.x - kHalfWidth - kButtonGap - centre.x;
        else
            at_.x = r.position.x + r.size.x + kHalfWidth + kButtonGap - centre.x;
    }
}

bool TaskArrow::CoversTheLabel() const {
    const GameObject* a = arrow.get();
    const auto* own = a ? a->GetComponent<RectTransform>() : nullptr;
    if (!own) return false;
    const Vec2 at = own->LayoutRect().centre() - own->offset + at_;
    for (const Text* t : {label_.get(), cue_.get()}) {
        const auto* rt = t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rt || t->text().empty() || !t->gameObject().activeInHierarchy()) continue;
        const UiRect r = rt->LayoutRect();
        if (std::abs(at.x - r.centre().x) < kLabelHalfWidth + kHalfWidth &&
            at.y + kBelow > r.position.y && at.y - kAbove < r.position.y + r.size.y)
            return true;
    }
    return false;
}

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
    // Seated on the sofa the player is doing the task: the sofa under them is no way to go.
    if (const Interact* in = PlayerViewInteract(); in && in->isSeated) return Hide();

    const GameObject& eye = cam->gameObject();
    // The way runs through doorways and over the stairs: the arrow leads to the next of them.
    const house::Waypoint way = house::NextWaypoint(eye.position(), target->position());
    const Vec2 half = c->layoutSize() * 0.5f;
    const float tanV = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float tanH = tanV * half.x / half.y;
    struct View {
        Vec3 d;          // in the view's frame
        Vec2 towards;    // where it lies, in units of the half-screen (x right, y down), unscaled
        Vec2 projected;  // on screen, in units of the half-screen
        bool ahead, onScreen;
    };
    auto see = [&](const Vec3& p) {
        View v;
        v.d = glm::inverse(eye.rotation()) * (p - eye.position());
        v.towards = {v.d.x / tanH, -v.d.y / tanV};
        v.ahead = v.d.z > 0.01f;
        v.projected = v.ahead ? v.towards / v.d.z : Vec2(0);
        v.onScreen = v.ahead && std::abs(v.projected.x) < kInViewMargin &&
                     std::abs(v.projected.y) < kInViewMargin &&
                     !UnderTheChecklist(half + v.projected * half);
        return v;
    };
    const View object = see(target->position());
    // A big thing seen up close can have its pivot off screen while most of it is in view (the
    // baby lying on the desk across the screen): any of its parts on screen counts.
    bool partOnScreen = object.onScreen;
    for (const GameObject* part : target->children()) {
        if (partOnScreen) break;
        if (part->activeSelf()) partOnScreen = see(part->position()).onScreen;
    }
    // Floors, not heights: a baby on the kitchen floor lies about as far under the eye as a
    // storey, and a height test named it "downstairs" to a player standing beside it.
    const bool eyeUpstairs = eye.position().y - kEyeHeight >= house::kUpperFloor / 2;
    const bool targetUpstairs = target->position().y >= house::kUpperFloor - kUpperFloorReach;
    const bool otherStorey = eyeUpstairs != targetUpstairs && !house::OnStairs(eye.position());
    // Down a storey: from the upper floor, or on the way down the flight.
    const bool below = eyeUpstairs && !targetUpstairs;
    const std::string_view targetRoom = house::RoomNameAt(target->position());
    const bool otherRoom = targetRoom != house::RoomNameAt(eye.position());
    // In front of the view with nothing between (across a doorway counts): the glow shows it.
    if (partOnScreen && !otherStorey && (!otherRoom || InSight(eye.position(), *target)))
        return Hide();

    // Over the doorway while it is in view, though the way first leads in front of it.
    const View door = way.doorway ? see(*way.doorway) : View{};
    const View goal = way.direct ? object : door.onScreen ? door : see(way.point);
    // Where the arrow may stand. Its offset counts from the middle of the area the canvas
    // lays out in (the safe area, less a banner's room), which is not the screen's middle while
    // a banner shows.
    const UiRect area = c->safeRect();
    const Vec2 areaHalf = area.size * 0.5f;
    const Vec2 screenFromArea = half - area.centre();
    const Vec2 lo{-(areaHalf.x - kInsetSide), -(areaHalf.y - kInsetTop)};
    const Vec2 hi{areaHalf.x - kInsetSide, areaHalf.y - kInsetBottom};
    // Over the doorway (or the end of the stairs) to take, the name says to go that way: a
    // plain arrow pointing down at a doorway read as "downstairs".
    const bool overTheWay = goal.onScreen && !way.direct && otherRoom;
    const bool downTheStairs = overTheWay && below;
    const std::string roomName =
        ShownRoomName(targetRoom, eye.position()) + (below ? kDownstairs : "");
    std::string name = !otherRoom      ? std::string()
                       : downTheStairs ? kDownTheStairs + std::string(targetRoom)
                       : overTheWay    ? kThisWay + std::string(targetRoom)
                                       : roomName;
    // Where the way lies against the player's facing, level: behind means turn round.
    const Vec3 flatFacing{eye.forward().x, 0, eye.forward().z};
    const Vec3 toGoal = (way.direct ? target->position() : way.point) - eye.position();
    const Vec3 flatGoal{toGoal.x, 0, toGoal.z};
    const bool behind = glm::length(flatFacing) > 1e-3f && glm::length(flatGoal) > 1e-3f &&
                        glm::dot(glm::normalize(flatFacing), glm::normalize(flatGoal)) <
                            std::cos(glm::radians(kBehindDegrees));
    const bool turnRight = glm::dot(Vec3(eye.right().x, 0, eye.right().z), flatGoal) >= 0;
    const char* glyphText = nullptr;
    if (goal.onScreen) {
        // The doorway to take in view, or the object seen through a wall: over it, a marker
        // pointing down at it.
        at_ = glm::clamp(Vec2(goal.projected.x * half.x, goal.projected.y * half.y - kOverTarget) +
                             screenFromArea,
                         lo, hi);
        direction_ = {0, 1};
        glyphText = downTheStairs ? "" : kMarker;
    } else {
        // Behind the view, up and down hardly matter: the arrow goes to the side to turn to.
        const Vec2 dir = goal.ahead ? goal.towards * half : Vec2(goal.d.x >= 0 ? 1.0f : -1.0f, 0);
        direction_ = glm::length(dir) < 1e-4f ? Vec2(1, 0) : glm::normalize(dir);
        // Out along the direction until the edge of where it may stand.
        auto reach = [](float dir, float low, float high) {
            if (std::abs(dir) < 1e-4f) return 1e9f;
            return (dir > 0 ? high : -low) / std::abs(dir);
        };
        at_ =
            direction_ * std::min(reach(direction_.x, lo.x, hi.x), reach(direction_.y, lo.y, hi.y));
        if (behind) {
            // At the side to turn to, with a glyph that says turn round.
            direction_ = {turnRight ? 1.0f : -1.0f, 0};
            at_ = direction_ * reach(direction_.x, lo.x, hi.x);
            glyphText = turnRight ? kTurnRight : kTurnLeft;
        } else {
            glyphText = GlyphFor(direction_);
        }
    }
    // In the player's own room, below the view (the baby on the floor at their feet): the
    // arrow alone at the bottom edge read as "go back".
    if (!otherRoom && !goal.onScreen && !behind && direction_.y > kLookDownSlope) name = kLookDown;
    // Its room's name inside the area however long the name ("Kitchen, downstairs" at a side).
    const Text* r = room.get();
    const float nameHalf =
        r ? (static_cast<float>(Glyphs(name)) * r->fontSize * kNameCharWidth) / 2 : 0;
    const float side = std::max(0.0f, areaHalf.x - std::max(kHalfWidth, nameHalf) - kButtonGap);
    at_.x = std::clamp(at_.x, -side, side);
    KeepClearOfChecklist(*c);
    KeepClearOfButtons(*c);
    if (CoversTheLabel()) return Hide();
    if (!a->activeSelf()) a->SetActive(true);
    if (auto* rt = a->GetComponent<RectTransform>()) rt->offset = at_;
    if (Text* g = glyph.get()) g->SetText(glyphText);
    if (GameObject* st = stairs.get(); st && st->activeSelf() != downTheStairs)
        st->SetActive(downTheStairs);
    if (Text* r = room.get()) r->SetText(name);
}

}  // namespace lh
