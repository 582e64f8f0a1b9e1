// Cells and portals: which rooms a camera sees, and that RenderSystem leaves the others out.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/view_math.h"
#include "engine/render/visibility_cells.h"

namespace lh {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

// Three rooms in a row along X, each 4 m wide: A [0,4], B [4,8], C [8,12]; a doorway from A to
// B at x = 4 (z 1.5..2.5, 2 m high), one from B to C at x = 8 (z 0.2..1.0), and a window in
// A's west wall (x = 0) onto the outside. Rooms reach a little past their floors and ceilings.
struct Rooms {
    World world;
    GameObject& holder = world.CreateObject("Cells");
    VisibilityCells& cells = holder.AddComponent<VisibilityCells>();
    int a = cells.AddCell("A", {{{0, -0.2f, 0}, {4, 3.2f, 4}}});
    int b = cells.AddCell("B", {{{4, -0.2f, 0}, {8, 3.2f, 4}}});
    int c = cells.AddCell("C", {{{8, -0.2f, 0}, {12, 3.2f, 4}}});
    int ab = cells.AddPortal({{3.94f, 0, 1.5f}, {4.06f, 2, 2.5f}});
    int bc = cells.AddPortal({{7.94f, 0, 0.2f}, {8.06f, 2, 1.0f}});
    int window = cells.AddPortal({{-0.06f, 1, 1}, {0.06f, 2, 2}});

    static Mat4 ViewProj(Vec3 eye, float yaw, float pitch = 0) {
        CameraData cam;
        cam.position = eye;
        cam.rotation = QuatFromEuler({pitch, yaw, 0});
        return view_math::ViewProjection(cam, kAspect);
    }
    VisibilityCells::Mask From(Vec3 eye, float yaw, float pitch = 0,
                               VisibilityCells::CellRects* rects = nullptr) const {
        return cells.VisibleFrom(eye, ViewProj(eye, yaw, pitch), rects);
    }
};

VisibilityCells::Mask Bit(int cell) { return VisibilityCells::Mask{1} << cell; }

TEST(VisibilityCells, PortalsFindTheirCellsOnEitherSide) {
    Rooms r;
    ASSERT_GE(r.ab, 0);
    EXPECT_EQ(r.cells.portalCellA(r.ab), r.a);
    EXPECT_EQ(r.cells.portalCellB(r.ab), r.b);
    EXPECT_EQ(r.cells.portalCellA(r.window), VisibilityCells::kOutsideCell);
    EXPECT_EQ(r.cells.portalCellB(r.window), r.a);
    // An opening with one room on both sides is no portal.
    EXPECT_EQ(r.cells.AddPortal({{1.9f, 0, 1}, {2.1f, 2, 2}}), -1);
    EXPECT_EQ(r.cells.CellAt({2, 1, 2}), r.a);
    EXPECT_EQ(r.cells.CellAt({20, 1, 2}), VisibilityCells::kOutsideCell);
}

TEST(VisibilityCells, SeesThroughOpenPortalsInViewOnly) {
    Rooms r;
    const Vec3 inA{3, 1.5f, 2};
    struct Case {
        const char* what;
        Vec3 eye;
        float yaw;
        VisibilityCells::Mask seen;
    };
    const Case cases[] = {
        // Facing +X at the doorway: B, and C through B's far doorway (it is in line).
        {"A facing the doorway", inA, 90, Bit(r.a) | Bit(r.b) | Bit(r.c)},
        // The doorway beside the eye and the window behind it are out of the picture.
        {"A facing north", inA, 0, Bit(r.a)},
        // Facing the window: the outside, and nothing beyond it.
        {"A facing the window", inA, 270, Bit(r.a) | Bit(VisibilityCells::kOutsideCell)},
        // Through the doorway from B's far corner the window in A is out of the doorway's frame.
        {"B facing A", {7, 1.5f, 0.5f}, 270, Bit(r.a) | Bit(r.b)},
    };
    for (const Case& c : cases) EXPECT_EQ(r.From(c.eye, c.yaw), c.seen) << c.what;
    EXPECT_EQ(r.From({20, 1.5f, 2}, 0), VisibilityCells::kAll) << "outside every cell: no culling";
}

TEST(VisibilityCells, NothingIsSeenThroughAnOpaquePortal) {
    Rooms r;
    const Vec3 inA{3, 1.5f, 2};
    ASSERT_NE(r.From(inA, 270) & Bit(VisibilityCells::kOutsideCell), 0u);
    r.cells.SetOpaque(r.window);
    EXPECT_TRUE(r.cells.PortalOpaque(r.window));
    EXPECT_EQ(r.From(inA, 270), Bit(r.a));
    EXPECT_EQ(r.From(inA, 90), Bit(r.a) | Bit(r.b) | Bit(r.c)) << "other portals stay open";
}

TEST(VisibilityCells, AShutLeafClosesItsPortalUntilItTurns) {
    Rooms r;
    GameObject& leaf = r.world.CreateObject("Door");
    leaf.SetPosition({4, 0, 1.5f});
    r.cells.SetShutter(r.ab, leaf.handle());
    const Vec3 eye{2, 1.5f, 2};
    EXPECT_EQ(r.From(eye, 90), Bit(r.a));
    leaf.SetRotation(QuatFromEuler({0, 3, 0}));  // ajar
    EXPECT_NE(r.From(eye, 90) & Bit(r.b), 0u);
    leaf.SetRotation(QuatFromEuler({0, 0, 0}));
    leaf.SetActive(false);  // a leaf taken away shuts nothing
    EXPECT_NE(r.From(eye, 90) & Bit(r.b), 0u);
}

TEST(VisibilityCells, EachCellIsSeenWithinTheOpeningsItIsSeenThrough) {
    Rooms r;
    const Vec3 eye{2, 1.5f, 2};
    const Mat4 vp = Rooms::ViewProj(eye, 90);
    VisibilityCells::CellRects rects;
    ASSERT_EQ(r.From(eye, 90, 0, &rects), Bit(r.a) | Bit(r.b) | Bit(r.c));
    const auto& own = rects[static_cast<std::size_t>(r.a)];
    EXPECT_EQ(own.x0, -1.0f);
    EXPECT_EQ(own.y1, 1.0f) << "the camera's own room takes the whole view";
    // B's rect holds the doorway's near and far faces and no more than the doorway's box.
    const auto& b = rects[static_cast<std::size_t>(r.b)];
    for (Vec3 corner : {Vec3{3.94f, 0, 1.5f}, Vec3{3.94f, 2, 2.5f}, Vec3{4.06f, 0, 2.5f},
                        Vec3{4.06f, 2, 1.5f}}) {
        const Vec3 ndc = glm::clamp(view_math::WorldToNdc(vp, corner), Vec3(-1), Vec3(1));
        EXPECT_GE(ndc.x, b.x0 - 1e-4f);
        EXPECT_LE(ndc.x, b.x1 + 1e-4f);
        EXPECT_GE(ndc.y, b.y0 - 1e-4f);
        EXPECT_LE(ndc.y, b.y1 + 1e-4f);
    }
    EXPECT_LT(b.x1 - b.x0, 0.6f) << "a 1 m doorway 2 m away is a narrow part of the view";
    // Seen at a slant the doorway's near face bounds the view through it, not its whole box:
    // its far face reaches past the near one on screen, but only wall shows there.
    {
        const Vec3 slant{1.0f, 1.5f, 0.3f};
        const Mat4 slantVp = Rooms::ViewProj(slant, 60);
        VisibilityCells::CellRects at;
        ASSERT_NE(r.cells.VisibleFrom(slant, slantVp, &at) & Bit(r.b), 0u);
        const auto& seen = at[static_cast<std::size_t>(r.b)];
        float nearX0 = 1, nearX1 = -1, farX1 = -1;
        for (float y : {0.0f, 2.0f})
            for (float z : {1.5f, 2.5f}) {
                const float n = view_math::WorldToNdc(slantVp, {3.94f, y, z}).x;
                nearX0 = std::min(nearX0, n);
                nearX1 = std::max(nearX1, n);
                farX1 = std::max(farX1, view_math::WorldToNdc(slantVp, {4.06f, y, z}).x);
            }
        ASSERT_GT(farX1, nearX1 + 0.01f) << "the far face shows past the near one";
        EXPECT_LE(seen.x0, nearX0 + 1e-4f);
        EXPECT_GE(seen.x1, nearX1 - 1e-4f);
        EXPECT_LT(seen.x1, farX1 - 0.005f);
    }
    // C, seen through both doorways, lies within B's rect.
    const auto& c = rects[static_cast<std::size_t>(r.c)];
    EXPECT_FALSE(c.empty());
    EXPECT_GE(c.x0, b.x0);
    EXPECT_LE(c.x1, b.x1);
    EXPECT_TRUE(rects[VisibilityCells::kOutsideCell].empty()) << "not seen";

    // A shut door: B is no longer seen through it; when B shows through another opening the
    // gaps round the leaf are part of B's rect, so they show B and not a hole.
    GameObject& leaf = r.world.CreateObject("Door");
    leaf.SetPosition({4, 0, 1.5f});
    r.cells.SetShutter(r.ab, leaf.handle());
    const int high = r.cells.AddPortal({{3.94f, 2.1f, 1.5f}, {4.06f, 2.4f, 2.5f}});  // fanlight
    ASSERT_GE(high, 0);
    ASSERT_NE(r.From(eye, 90, 0, &rects) & Bit(r.b), 0u);
    const auto& throughFanlight = rects[static_cast<std::size_t>(r.b)];
    EXPECT_LE(throughFanlight.y0, std::max(view_math::WorldToNdc(vp, {3.94f, 0.5f, 2}).y, -1.0f));
}

TEST(VisibilityCells, ThingsBelongToEveryCellTheyReachInto) {
    Rooms r;
    EXPECT_EQ(r.cells.Touching({1, 0, 1}, {2, 1, 2}), Bit(r.a));
    // A jamb through the wall between A and B, and a door leaf in the doorway.
    EXPECT_EQ(r.cells.Touching({3.94f, 0, 1.4f}, {4.06f, 2, 1.5f}), Bit(r.a) | Bit(r.b));
    // A floor skin of A that ends on B's wall line is not in B.
    EXPECT_EQ(r.cells.Touching({0, -0.01f, 0}, {4.0f, 0, 4}), Bit(r.a));
    EXPECT_EQ(r.cells.Touching({0, 0, -0.2f}, {4, 3, -0.1f}), Bit(VisibilityCells::kOutsideCell));
}

TEST(VisibilityCells, RenderSystemLeavesOutTheRoomsOutOfSight) {
    Rooms r;
    GameObject& camera = r.world.CreateObject("Camera");
    camera.SetPosition({2, 1.5f, 2});
    camera.AddComponent<Camera>();
    auto box = [&](const char* name, Vec3 at, bool isStatic) {
        GameObject& o = r.world.CreateObject(name);
        o.SetPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(MeshShape::kBox, Vec3(0.5f));
        mr.SetStatic(isStatic);
    };
    box("ChairInB", {6, 0.5f, 2}, false);
    box("ShelfInB", {6, 0.5f, 3}, true);
    box("ChairInA", {3, 0.5f, 2}, false);
    RenderSystem& rs = r.world.GetOrAddSystem<RenderSystem>();
    FrameData frame;
    camera.SetEulerAngles({0, 90, 0});  // at the doorway to B
    rs.BuildFrame(r.world, frame, 1280, 720);
    EXPECT_EQ(frame.items.size(), 3u);
    EXPECT_EQ(rs.stats().culledItems, 0);
    // What is in B is drawn only within the doorway; A's chair anywhere.
    int narrowed = 0;
    for (const DrawItem& item : frame.items) {
        const bool inB = item.boundsCentre.x > 4.0f;
        const glm::vec4 whole(-1, -1, 1, 1);
        EXPECT_EQ(item.viewRect == whole, !inB);
        narrowed += inB && item.viewRect.z - item.viewRect.x < 0.6f;
    }
    EXPECT_EQ(narrowed, 2);
    // A thing in B out of line with the doorway is not drawn at all.
    box("CornerOfB", {4.8f, 2.8f, 3.8f}, false);
    rs.BuildFrame(r.world, frame, 1280, 720);
    EXPECT_EQ(frame.items.size(), 3u);
    EXPECT_EQ(rs.stats().culledItems, 1);
    camera.SetEulerAngles({0, 180, 0});  // away from it: B's chair and shelf are left out
    rs.BuildFrame(r.world, frame, 1280, 720);
    EXPECT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(rs.stats().culledItems, 3);
    EXPECT_EQ(rs.stats().cellsSeen, 1);
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST(VisibilityCells, SightsKeepOpeningsApartAndMergeWhatOverlaps) {
    using Rect = VisibilityCells::Rect;
    struct Case {
        const char* what;
        std::vector<Rect> added;
        int count;
    };
    const Rect left{-0.9f, -0.5f, -0.6f, 0.5f}, right{0.6f, -0.5f, 0.9f, 0.5f};
    const Rect top{-0.2f, 0.7f, 0.2f, 0.9f}, low{-0.2f, -0.9f, 0.2f, -0.7f};
    const Case cases[] = {
        {"far apart", {left, right}, 2},
        {"overlapping", {left, {-0.7f, 0.0f, -0.3f, 0.3f}}, 1},
        {"a bridge between two", {left, right, {-0.7f, -0.1f, 0.7f, 0.1f}}, 1},
        {"an empty one", {left, VisibilityCells::kNoRect}, 1},
        {"one more than it keeps", {left, right, top, low}, 3},
    };
    for (const Case& c : cases) {
        VisibilityCells::Sights s;
        for (const Rect& r : c.added) s.Add(r);
        EXPECT_EQ(s.count, c.count) << c.what;
        // Whatever was added lies within one of the rects kept, and they do not overlap.
        for (const Rect& r : c.added) {
            if (r.empty()) continue;
            bool within = false;
            for (int i = 0; i < s.count; ++i) {
                const Rect& k = s.rects[static_cast<std::size_t>(i)];
                within |= k.x0 <= r.x0 && k.y0 <= r.y0 && k.x1 >= r.x1 && k.y1 >= r.y1;
            }
            EXPECT_TRUE(within) << c.what;
        }
        for (int i = 0; i < s.count; ++i)
            for (int j = i + 1; j < s.count; ++j) {
                const Rect& p = s.rects[static_cast<std::size_t>(i)];
                const Rect& q = s.rects[static_cast<std::size_t>(j)];
                EXPECT_FALSE(p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1)
                    << c.what;
            }
    }
}

TEST(VisibilityCells, ARoomSeenThroughOpeningsFarApartIsDrawnWithinEachAlone) {
    Rooms r;
    // A high window from A into B, well along the wall from the doorway.
    r.cells.AddPortal({{3.94f, 1, 3.5f}, {4.06f, 2, 3.9f}});
    GameObject& camera = r.world.CreateObject("Camera");
    camera.SetPosition({2, 1.5f, 2});
    camera.SetEulerAngles({0, 90, 0});
    camera.AddComponent<Camera>();
    auto box = [&](const char* name, Vec3 at, Vec3 size) {
        GameObject& o = r.world.CreateObject(name);
        o.SetPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.SetShape(MeshShape::kBox, size);
    };
    box("ShelfAlongB", {6, 1, 2.3f}, {0.3f, 1.6f, 3.2f});  // behind both openings
    box("StoolInB", {6, 0.3f, 2}, Vec3(0.3f));              // behind the doorway only
    RenderSystem& rs = r.world.GetOrAddSystem<RenderSystem>();
    FrameData frame;
    rs.BuildFrame(r.world, frame, 1280, 720);
    ASSERT_EQ(frame.items.size(), 2u);
    const Mat4 vp = Rooms::ViewProj({2, 1.5f, 2}, 90);
    const float doorX0 = view_math::WorldToNdc(vp, {3.94f, 1, 2.5f}).x;
    const float doorX1 = view_math::WorldToNdc(vp, {3.94f, 1, 1.5f}).x;
    for (const DrawItem& item : frame.items) {
        const bool shelf = item.boundsRadius > 1.0f;
        EXPECT_EQ(item.moreViewRectCount, shelf ? 1 : 0) << (shelf ? "shelf" : "stool");
        if (!shelf) continue;
        // One rect within the doorway's span, the other clear of it: not their bounds.
        const glm::vec4 a = item.viewRect, b = item.moreViewRects[0];
        const bool aDoor = a.x >= std::min(doorX0, doorX1) - 0.05f && a.z <= std::max(doorX0, doorX1) + 0.05f;
        const bool bDoor = b.x >= std::min(doorX0, doorX1) - 0.05f && b.z <= std::max(doorX0, doorX1) + 0.05f;
        EXPECT_NE(aDoor, bDoor);
        EXPECT_TRUE(a.z < b.x || b.z < a.x);
    }
}

}  // namespace
}  // namespace lh
