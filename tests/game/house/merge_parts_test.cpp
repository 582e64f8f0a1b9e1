// Plain mesh parts under a moving object become one mesh in their own colours; parts with another
// look, parts with children and the object's own renderer are left alone.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/house/merge_parts.h"

namespace lh::test {
namespace {

MeshRenderer& Part(World& w, GameObject& parent, const char* name, Vec3 at, Vec4 colour,
                   float specular = 0.25f) {
    GameObject& o = w.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetShape(MeshShape::kBox, Vec3(0.2f));
    MeshMaterial m;
    m.baseColour = colour;
    m.specular = specular;
    r.SetMaterial(m);
    return r;
}

TEST(MergeMeshParts, PlainPartsBecomeOneColouredMeshOnTheObject) {
    World w;
    GameObject& door = w.CreateObject("Door");
    door.SetPositionAndRotation({5, 0, 2}, QuatFromEuler({0, 90, 0}));
    MeshRenderer& a = Part(w, door, "A", {0, 0, 0}, {1, 0, 0, 1});
    MeshRenderer& b = Part(w, door, "B", {1, 0, 0}, {0, 0, 1, 1});
    MeshRenderer& shiny = Part(w, door, "Knob", {0.5f, 1, 0}, {1, 1, 0, 1}, 0.9f);
    GameObject& holder = w.CreateObject("Holder", &door);
    Part(w, holder, "Inner", {0, 0, 0}, {0, 1, 0, 1});
    holder.AddComponent<MeshRenderer>().SetShape(MeshShape::kBox);

    EXPECT_EQ(MergeMeshParts(door), 2);
    auto* merged = door.GetComponent<MeshRenderer>();
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(shiny.enabled()) << "another look stays its own draw";
    EXPECT_TRUE(holder.GetComponent<MeshRenderer>()->enabled())
        << "a part with children is not plain";
    // Two boxes of 24 vertices, in the door's own space: from x -0.1 to 1.1.
    ASSERT_EQ(merged->mesh()->vertexCount(), 48u);
    EXPECT_NEAR(merged->localBounds().min.x, -0.1f, 1e-4f);
    EXPECT_NEAR(merged->localBounds().max.x, 1.1f, 1e-4f);
    EXPECT_EQ(merged->mesh()->colours.front(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->mesh()->colours.back(), Vec4(0, 0, 1, 1));
    EXPECT_EQ(merged->material().baseColour, Vec4(1));

    EXPECT_EQ(MergeMeshParts(door), 0) << "once merged, the object draws on its own";
}

}  // namespace
}  // namespace lh::test
