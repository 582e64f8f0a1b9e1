// The house's rooms as visibility cells: rooms seen through open doorways and the stairwell
// stay drawn, rooms behind shut doors or out of the picture are left out.
#include <string>

#include "engine/render/render_system.h"
#include "engine/render/view_math.h"
#include "engine/render/visibility_cells.h"
#include "game/household/door_handler.h"
#include "game/house/house_layout.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

using Mask = VisibilityCells::Mask;

class HouseCellsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Load(1);
        cells = Find("HouseShell").GetComponent<VisibilityCells>();
        ASSERT_NE(cells, nullptr);
    }
    int Cell(const std::string& name) const {
        for (int c = 0; c < cells->cellCount(); ++c)
            if (cells->cellName(c) == name) return c;
        ADD_FAILURE() << "no cell " << name;
        return 0;
    }
    bool Sees(Vec3 eye, float yaw, float pitch, const std::string& room) const {
        CameraData cam;
        cam.position = eye;
        cam.rotation = QuatFromEuler({pitch, yaw, 0});
        const Mask seen = cells->VisibleFrom(eye, view_math::ViewProjection(cam, 16.0f / 9.0f));
        return (seen & (Mask{1} << Cell(room))) != 0;
    }
    void Open(const char* door) {
        Find(door).GetComponent<DoorHandler>()->OpenTheDoor();
        Run(90);  // the swing
    }
    VisibilityCells* cells = nullptr;
};

TEST_F(HouseCellsTest, EveryRoomIsACellWithItsDoorways) {
    for (const char* room :
         {"Kitchen", "Hall", "LivingRoom", "ChangingRoom", "Stairwell", "Nursery"}) {
        const int c = Cell(room);
        bool hasDoorway = false;
        for (int p = 0; p < cells->portalCount(); ++p) {
            const int a = cells->portalCellA(p), b = cells->portalCellB(p);
            if ((a == c || b == c) && a != VisibilityCells::kOutsideCell &&
                b != VisibilityCells::kOutsideCell)
                hasDoorway = true;
        }
        EXPECT_TRUE(hasDoorway) << room;
    }
    EXPECT_EQ(cells->CellAt({house::kPlayerStartX, 1.5f, house::kPlayerStartZ}), Cell("Hall"));
}

TEST_F(HouseCellsTest, ARoomBehindAShutDoorIsSeenOnceItOpens) {
    struct Case {
        const char* door;
        Vec3 eye;
        float yaw, pitch;
        const char* room;
    };
    const Case cases[] = {
        // Back from the door, looking down at its solid lower half: its glass, its fanlight and
        // the window beside it out of view.
        {"KitchenDoor", {2.2f, 1.55f, 6.5f}, 180, 50, "Kitchen"},
        {"ChangingRoomDoor", {-1.6f, 1.55f, 0.6f}, 270, 5, "ChangingRoom"},
        {"BedroomDoor", {-4.75f, 4.05f, 3.4f}, 180, 5, "Nursery"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Sees(c.eye, c.yaw, c.pitch, c.room)) << c.door << " shut";
        Open(c.door);
        EXPECT_TRUE(Sees(c.eye, c.yaw, c.pitch, c.room)) << c.door << " open";
    }
}

TEST_F(HouseCellsTest, TheShutKitchenDoorShowsTheKitchenWithinItsGlassAlone) {
    // From the hall, level with the door's glass: the kitchen is seen through the pane (and the
    // window beside it, as high off the floor), and not over the solid lower half of the leaf,
    // whose foot is out of view below.
    const Vec3 eye{2.2f, 1.45f, 6.5f};
    CameraData cam;
    cam.position = eye;
    cam.rotation = QuatFromEuler({0, 180, 0});
    VisibilityCells::CellRects rects{};
    const Mask seen =
        cells->VisibleFrom(eye, view_math::ViewProjection(cam, 16.0f / 9.0f), &rects);
    ASSERT_NE(seen & (Mask{1} << Cell("Kitchen")), 0u);
    const VisibilityCells::Rect r = rects[static_cast<std::size_t>(Cell("Kitchen"))];
    EXPECT_GT(r.y0, -0.6f) << r.x0 << " " << r.y0 << " " << r.x1 << " " << r.y1;
}

TEST_F(HouseCellsTest, OpenDoorwaysAndTheStairwellShowTheRoomsBeyond) {
    struct Case {
        const char* what;
        Vec3 eye;
        float yaw, pitch;
        const char* room;
        bool seen;
    };
    const Case cases[] = {
        {"hall into the living room", {2.6f, 1.55f, 5.9f}, 270, 0, "LivingRoom", true},
        {"living room into the stair hall", {-1.0f, 1.55f, 5.4f}, 270, 0, "Stairwell", true},
        {"living room into the hall", {-2.0f, 1.55f, 5.9f}, 90, 0, "Hall", true},
        // From the landing, down the stairwell and out through the stair hall's opening.
        {"landing down to the living room", {-5.0f, 4.05f, 4.2f}, 20, 35, "LivingRoom", true},
        {"foot of the stairs up to the landing",
         {-5.77f, 1.55f, 7.4f},
         180,
         -30,
         "Stairwell",
         true},
        {"hall facing the front door", {2.0f, 1.55f, 9.6f}, 0, 0, "LivingRoom", false},
        // The shut kitchen door's fanlight and the window beside it show the kitchen.
        {"hall facing the kitchen door", {1.85f, 1.55f, 6.5f}, 180, 0, "Kitchen", true},
        {"hall under the fanlight", {1.85f, 1.1f, 5.3f}, 180, -40, "Kitchen", true},
        {"kitchen, away from its door", {1.85f, 1.55f, 2.0f}, 180, 0, "Hall", false},
        {"changing room, away from its door", {-4.8f, 1.55f, 0.3f}, 270, 0, "LivingRoom", false},
        // Night glass hides whatever lies outside a window.
        {"hall facing its window", {2.0f, 1.55f, 7.9f}, 90, 0, "Outside", false},
        {"kitchen facing its window", {1.8f, 1.55f, 2.5f}, 180, 0, "Outside", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Sees(c.eye, c.yaw, c.pitch, c.room), c.seen) << c.what;
}

TEST_F(HouseCellsTest, TheRenderSystemLeavesOutRoomsBehindShutDoors) {
    GameObject* view = world.FindWithTag("MainCamera");
    ASSERT_NE(view, nullptr);
    RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
    FrameData frame;
    // In the nursery with its door shut: the rest of the house is left out.
    view->SetPosition({-4.75f, 4.05f, 0.6f});
    view->SetRotation(QuatFromEuler({5, 0, 0}));
    rs.BuildFrame(world, frame, 1280, 720);
    EXPECT_EQ(rs.stats().cellsSeen, 1);
    EXPECT_GT(rs.stats().culledItems, 0);
    const std::size_t nurseryOnly = frame.items.size();
    // From the hall, looking down the length of the ground floor, far more is drawn.
    view->SetPosition({2.6f, 1.55f, 5.9f});
    view->SetRotation(QuatFromEuler({0, 270, 0}));
    rs.BuildFrame(world, frame, 1280, 720);
    EXPECT_GT(frame.items.size(), nurseryOnly);
}

}  // namespace
}  // namespace lh::test
