#pragma once
// Cells and portals: what a building's rooms can see of each other. A scene that knows its rooms
// (cells, each a few boxes) and the openings between them (portals: doorways and windows, flat
// boxes in a wall) puts one of these on an object; RenderSystem then draws only what lies in
// the cells seen from the camera's cell through open portals in view.
//
// Everything outside every cell is one more cell, kOutsideCell, reached through the portals
// that open onto it (windows, the front door). A portal can have a shutter (a door leaf): while
// the leaf is active and at the pose it had when it was set, nothing is seen through it. The
// outside is a dead end: its own things are drawn when a portal onto it is in view, but no room
// is looked into from it (windows into other rooms across a courtyard are not followed).
//
// Items are matched by their world box: a thing overlapping several cells (a door leaf in its
// doorway, a jamb in a wall) is drawn when any of them is seen. A camera outside every cell
// sees everything: no culling.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class GameObject;

class VisibilityCells : public Component {
public:
    using Mask = std::uint64_t;
    static constexpr int kOutsideCell = 0;
    static constexpr int kMaxCells = 64;  // the outside included
    static constexpr Mask kAll = ~Mask{0};

    struct Box {
        Vec3 min, max;
    };
    // A rectangle of the view in normalised device coordinates (-1..1, y up).
    struct Rect {
        float x0, y0, x1, y1;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    static constexpr Rect kWholeView{-1.0f, -1.0f, 1.0f, 1.0f};
    static constexpr Rect kNoRect{1.0f, 1.0f, -1.0f, -1.0f};
    // Per cell, the bounds of the openings it is seen through (empty for cells not seen).
    using CellRects = std::array<Rect, kMaxCells>;
    // The openings a cell is seen through as a few separate rects (those that overlap merged),
    // for a room seen through openings far apart on screen (a door's glass and a window
    // beside it), whose bounds would take in the wall between them.
    static constexpr int kMaxSights = 3;
    struct Sights {
        std::array<Rect, kMaxSights> rects{};
        int count = 0;
        // Adds `r`, merged with any rect it overlaps; with no room left, into the one it grows
        // least.
        void Add(const Rect& r);
    };
    using CellSights = std::array<Sights, kMaxCells>;

    VisibilityCells();

    // A room made of `boxes` (world metres); returns its cell index, or -1 when full.
    int AddCell(std::string name, std::vector<Box> boxes);
    // An opening: a box thin along one axis (the wall's thickness). Its two cells are found
    // just beyond each face; returns the portal's index, or -1 when both sides are one cell.
    int AddPortal(Box opening);
    // Nothing is seen through `portal` while `leaf` is active and at its present local pose,
    // but through a pane of glass in the leaf (`pane`, a box in the leaf's own space), when it
    // has one: the room behind is then seen within the pane alone.
    void SetShutter(int portal, Handle<GameObject> leaf, std::optional<Box> pane = std::nullopt);
    // Nothing is ever seen through `portal` (a pane that cannot be seen through, such as the
    // night outside a window); it still joins its cells for whatever else walks the portals.
    void SetOpaque(int portal);
    bool PortalOpaque(int portal) const { return portals_[static_cast<std::size_t>(portal)].opaque; }

    int cellCount() const { return static_cast<int>(cells_.size()); }
    int portalCount() const { return static_cast<int>(portals_.size()); }
    const std::string& cellName(int cell) const {
        return cells_[static_cast<std::size_t>(cell)].name;
    }
    const Box& portalBox(int portal) const {
        return portals_[static_cast<std::size_t>(portal)].box;
    }
    // The two cells of a portal.
    int portalCellA(int portal) const { return portals_[static_cast<std::size_t>(portal)].a; }
    int portalCellB(int portal) const { return portals_[static_cast<std::size_t>(portal)].b; }
    // True while the portal's shutter (a door leaf) closes it.
    bool PortalShut(int portal) const { return Shut(portals_[static_cast<std::size_t>(portal)]); }
    // Stamp that changes whenever cells or portals are added (for caches of Touching()).
    unsigned long version() const { return version_; }

    // The cell holding `p` (kOutsideCell when none does).
    int CellAt(Vec3 p) const;
    // Cells a world box overlaps by more than a sliver (kOutsideCell's bit when none).
    Mask Touching(Vec3 min, Vec3 max) const;
    // Cells seen from `eye` with the camera's world-to-clip `viewProj`; kAll from outside.
    // With `rects`, each seen cell's part of the view: the whole view for the camera's own cell
    // (and for every cell from outside), else the bounds of the openings it is seen through;
    // anything of that cell outside its rect is hidden behind the walls in between.
    // With `sights` too, each seen cell's openings as separate rects (within its rect).
    Mask VisibleFrom(Vec3 eye, const Mat4& viewProj, CellRects* rects = nullptr,
                     CellSights* sights = nullptr) const;

private:
    struct Cell {
        std::string name;
        std::vector<Box> boxes;
        std::vector<int> portals;
    };
    struct Portal {
        Box box;
        bool opaque = false;
        int thin = 0;  // the axis of the wall's thickness; a is on its low side, b on its high
        int a = 0, b = 0;
        Handle<GameObject> leaf;
        std::optional<Box> pane;  // glass in the leaf, in the leaf's space
        Quat shutRotation{1, 0, 0, 0};
        Vec3 shutPosition{0};
    };
    bool Shut(const Portal& p) const;
    // The part of `within` seen through portal `p`; false when none is.
    // What bounds the view through portal `p` from `cell`: the opening's face on that side.
    Box FaceSeen(const Portal& p, int cell) const;
    // The world box of a shut portal's pane (its leaf in the shut pose).
    Box PaneSeen(const Portal& p) const;
    static bool SeenThrough(const Box& opening, const Mat4& viewProj, const Rect& within,
                            Rect* seen);
    static void Widen(Rect* rect, const Rect& by);
    void Flood(int cell, Rect rect, const Mat4& viewProj, Mask path, Mask* seen,
               CellRects* rects, CellSights* sights) const;

    std::vector<Cell> cells_;
    std::vector<Portal> portals_;
    unsigned long version_ = 0;
    // Scratch of VisibleFrom: shut portals in view, with the cell behind and its rect.
    mutable std::vector<std::pair<int, Rect>> shutSights_;
    mutable Vec3 eye_{0.0f};  // of the VisibleFrom call in progress
};

}  // namespace lh
