#include "engine/render/visibility_cells.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace lh {
namespace {

// How far beyond each face of an opening its cells are looked for, metres.
constexpr float kProbeMetres = 0.25f;
// An item must reach this far into a cell to count as in it (a floor skin that touches the
// wall line of the next room is not in that room), metres.
constexpr float kSliverMetres = 0.03f;
// A shutter counts as shut within this of its shut pose (radians of turn, metres of slide).
constexpr float kShutAngleRadians = 0.005f;
constexpr float kShutSlideMetres = 0.001f;
// Clip-space w below this is treated as at or behind the eye.
constexpr float kMinClipW = 1e-4f;

bool Contains(const VisibilityCells::Box& b, Vec3 p) {
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
           p.z <= b.max.z;
}

VisibilityCells::Mask Bit(int cell) { return VisibilityCells::Mask{1} << cell; }

}  // namespace

VisibilityCells::VisibilityCells() { cells_.push_back({"Outside", {}, {}}); }

int VisibilityCells::AddCell(std::string name, std::vector<Box> boxes) {
    if (cells_.size() >= kMaxCells) return -1;
    cells_.push_back({std::move(name), std::move(boxes), {}});
    ++version_;
    return static_cast<int>(cells_.size()) - 1;
}

int VisibilityCells::AddPortal(Box opening) {
    const Vec3 size = opening.max - opening.min;
    int thin = 0;
    for (int i = 1; i < 3; ++i)
        if (size[i] < size[thin]) thin = i;
    const Vec3 centre = (opening.min + opening.max) * 0.5f;
    Vec3 step(0.0f);
    step[thin] = size[thin] * 0.5f + kProbeMetres;
    const int a = CellAt(centre - step), b = CellAt(centre + step);
    if (a == b) return -1;
    Portal p;
    p.box = opening;
    p.thin = thin;
    p.a = a;
    p.b = b;
    portals_.push_back(p);
    const int index = static_cast<int>(portals_.size()) - 1;
    cells_[static_cast<std::size_t>(a)].portals.push_back(index);
    cells_[static_cast<std::size_t>(b)].portals.push_back(index);
    ++version_;
    return index;
}

void VisibilityCells::SetShutter(int portal, Handle<GameObject> leaf, std::optional<Box> pane) {
    if (portal < 0 || portal >= portalCount()) return;
    Portal& p = portals_[static_cast<std::size_t>(portal)];
    p.leaf = leaf;
    p.pane = pane;
    if (GameObject* o = leaf.get()) {
        p.shutRotation = o->localRotation();
        p.shutPosition = o->localPosition();
    }
}

void VisibilityCells::SetOpaque(int portal) {
    if (portal < 0 || portal >= portalCount()) return;
    portals_[static_cast<std::size_t>(portal)].opaque = true;
}

bool VisibilityCells::Shut(const Portal& p) const {
    const GameObject* o = p.leaf.get();
    if (!o || !o->activeInHierarchy()) return false;
    const float dot = std::abs(glm::dot(o->localRotation(), p.shutRotation));
    const float turn = 2.0f * std::acos(std::min(dot, 1.0f));
    return turn < kShutAngleRadians &&
           glm::length(o->localPosition() - p.shutPosition) < kShutSlideMetres;
}

int VisibilityCells::CellAt(Vec3 p) const {
    for (std::size_t c = 1; c < cells_.size(); ++c)
        for (const Box& b : cells_[c].boxes)
            if (Contains(b, p)) return static_cast<int>(c);
    return kOutsideCell;
}

VisibilityCells::Mask VisibilityCells::Touching(Vec3 min, Vec3 max) const {
    // Shrink the box by the sliver (a thin one to its middle plane).
    for (int i = 0; i < 3; ++i) {
        const float mid = (min[i] + max[i]) * 0.5f;
        min[i] = std::min(min[i] + kSliverMetres, mid);
        max[i] = std::max(max[i] - kSliverMetres, mid);
    }
    Mask mask = 0;
    for (std::size_t c = 1; c < cells_.size(); ++c) {
        for (const Box& b : cells_[c].boxes) {
            if (min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y &&
                min.z <= b.max.z && max.z >= b.min.z) {
                mask |= Bit(static_cast<int>(c));
                break;
            }
        }
    }
    return mask ? mask : Bit(kOutsideCell);
}

VisibilityCells::Mask VisibilityCells::VisibleFrom(Vec3 eye, const Mat4& viewProj,
                                                   CellRects* rects, CellSights* sights) const {
    CellRects own;
    if (sights && !rects) rects = &own;  // the sights are gathered along with the rects
    const int start = CellAt(eye);
    if (sights) sights->fill(Sights{});
    if (start == kOutsideCell) {
        if (rects) rects->fill(kWholeView);
        if (sights)
            for (Sights& s : *sights) s.Add(kWholeView);
        return kAll;
    }
    if (rects) rects->fill(kNoRect);
    shutSights_.clear();
    eye_ = eye;
    Mask seen = 0;
    Flood(start, kWholeView, viewProj, 0, &seen, rects, sights);
    for (const auto& [cell, rect] : shutSights_) {
        if (!(seen & Bit(cell))) continue;
        Widen(&(*rects)[static_cast<std::size_t>(cell)], rect);
        if (sights) (*sights)[static_cast<std::size_t>(cell)].Add(rect);
    }
    return seen;
}

void VisibilityCells::Sights::Add(const Rect& r) {
    if (r.empty()) return;
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    };
    auto area = [](const Rect& a) { return (a.x1 - a.x0) * (a.y1 - a.y0); };
    Rect merged = r;
    // Whatever the new rect overlaps is merged into it, and so on until nothing overlaps.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < count; ++i) {
            if (!overlap(rects[i], merged)) continue;
            Widen(&merged, rects[i]);
            rects[i] = rects[--count];
            again = true;
            break;
        }
    }
    if (count < kMaxSights) {
        rects[count++] = merged;
        return;
    }
    int best = 0;
    float growth = 0;
    for (int i = 0; i < count; ++i) {
        Rect u = rects[i];
        Widen(&u, merged);
        const float g = area(u) - area(rects[i]);
        if (i == 0 || g < growth) best = i, growth = g;
    }
    Rect u = rects[best];
    Widen(&u, merged);
    rects[best] = rects[--count];
    Add(u);  // the wider rect may now overlap another
}

VisibilityCells::Box VisibilityCells::FaceSeen(const Portal& p, int cell) const {
    // Whatever is seen through an opening, in it or beyond it, is seen through its face on the
    // eye's side (its sides are the wall): seen at a slant, that face is much narrower on screen
    // than the whole box. An eye not in front of that face (in the opening itself, or looking
    // back at it round a corner) keeps the whole box.
    Box face = p.box;
    const int t = p.thin;
    if (cell == p.a && eye_[t] < p.box.min[t])
        face.max[t] = face.min[t];
    else if (cell == p.b && eye_[t] > p.box.max[t])
        face.min[t] = face.max[t];
    return face;
}

VisibilityCells::Box VisibilityCells::PaneSeen(const Portal& p) const {
    const Mat4 toWorld = p.leaf.get()->localToWorld();
    Box world{Vec3(1e9f), Vec3(-1e9f)};
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1) ? p.pane->max.x : p.pane->min.x,
                          (k & 2) ? p.pane->max.y : p.pane->min.y,
                          (k & 4) ? p.pane->max.z : p.pane->min.z);
        const Vec3 w(toWorld * Vec4(corner, 1.0f));
        world = {glm::min(world.min, w), glm::max(world.max, w)};
    }
    return world;
}

bool VisibilityCells::SeenThrough(const Box& opening, const Mat4& viewProj, const Rect& within,
                                  Rect* seen) {
    // The opening as seen: the corners of its box clipped to the space in front of the eye, then
    // the bounds of their projection.
    glm::vec4 clip[8];
    for (int k = 0; k < 8; ++k)
        clip[k] = viewProj * glm::vec4((k & 1) ? opening.max.x : opening.min.x,
                                       (k & 2) ? opening.max.y : opening.min.y,
                                       (k & 4) ? opening.max.z : opening.min.z, 1.0f);
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    bool any = false;
    auto take = [&](const glm::vec4& c) {
        const float x = c.x / c.w, y = c.y / c.w;
        r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
        any = true;
    };
    for (int k = 0; k < 8; ++k) {
        if (clip[k].w >= kMinClipW) take(clip[k]);
        // The box's edges from this corner that cross the plane in front of the eye.
        for (int axis = 1; axis < 8; axis <<= 1) {
            if (k & axis) continue;
            const glm::vec4& c0 = clip[k];
            const glm::vec4& c1 = clip[k | axis];
            if ((c0.w >= kMinClipW) != (c1.w >= kMinClipW))
                take(c0 + (c1 - c0) * ((kMinClipW - c0.w) / (c1.w - c0.w)));
        }
    }
    if (!any) return false;  // wholly behind the eye
    *seen = {std::max(r.x0, within.x0), std::max(r.y0, within.y0), std::min(r.x1, within.x1),
             std::min(r.y1, within.y1)};
    return !seen->empty();
}

void VisibilityCells::Flood(int cell, Rect rect, const Mat4& viewProj, Mask path, Mask* seen,
                            CellRects* rects, CellSights* sights) const {
    *seen |= Bit(cell);
    if (rects) Widen(&(*rects)[static_cast<std::size_t>(cell)], rect);
    if (sights) (*sights)[static_cast<std::size_t>(cell)].Add(rect);
    // The outside is open ground: what lies there is drawn, but rooms are not looked into
    // from it (their windows are glazed).
    if (cell == kOutsideCell && path != 0) return;
    // A cell met again on the same path would only be seen through a narrower window than
    // before, so the path stops there.
    path |= Bit(cell);
    for (int index : cells_[static_cast<std::size_t>(cell)].portals) {
        const Portal& p = portals_[static_cast<std::size_t>(index)];
        const int next = p.a == cell ? p.b : p.a;
        if ((path & Bit(next)) || p.opaque) continue;
        Rect r;
        if (!SeenThrough(FaceSeen(p, cell), viewProj, rect, &r)) continue;
        if (Shut(p)) {
            // A shut door with glass in it is looked through within the pane alone (its
            // casings hide the gaps round the leaf).
            if (p.pane) {
                Rect pane;
                if (SeenThrough(PaneSeen(p), viewProj, r, &pane))
                    Flood(next, pane, viewProj, path, seen, rects, sights);
                continue;
            }
            // Else it is no way in, but the gaps round its leaf show the room behind when that
            // room is drawn anyway (seen through another opening).
            if (rects) shutSights_.push_back({next, r});
            continue;
        }
        Flood(next, r, viewProj, path, seen, rects, sights);
    }
}

void VisibilityCells::Widen(Rect* rect, const Rect& by) {
    *rect = rect->empty() ? by
                          : Rect{std::min(rect->x0, by.x0), std::min(rect->y0, by.y0),
                                 std::max(rect->x1, by.x1), std::max(rect->y1, by.y1)};
}

}  // namespace lh
