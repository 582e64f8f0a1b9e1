/*
 * Checks generated meshes by their geometry rather than by stored vertex lists. A table of shapes
 * with known extents goes through one set of checks on array sizes, index range, unit normals,
 * bounds, triangle area and winding. Further tests work out triangle counts and radii by formula,
 * and merge three placed copies of one box to see that poses, colours and indices are baked in.
 * Winding is tested the same way throughout: the cross product of a triangle's edges must point
 * against its normals.
 */
#include "engine/render/mesh_gen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace lh {
namespace {

// One row of the table: a mesh and the box it must fill exactly, given in the mesh's own space
// with the origin at its centre.
struct Shape {
    std::string name;
    MeshData mesh;
    glm::vec3 expectMin, expectMax;
    bool closed;  // normals point away from the centre
};

// Slice counts are multiples of four, so the round shapes have vertices on both the X and Z axes
// and reach their full radius there. With 10 slices one axis would fall between vertices and the
// bounds would come out short. The rounded box with radius 0.5 on a 0.2 thick side must still keep
// its outer size.
std::vector<Shape> Shapes() {
    return {
        {"box", mesh_gen::Box({2.0f, 1.0f, 4.0f}), {-1, -0.5f, -2}, {1, 0.5f, 2}, true},
        {"sphere", mesh_gen::Sphere(0.5f, 12, 8), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"capsule",
         mesh_gen::Capsule(0.3f, 2.0f, 12, 4),
         {-0.3f, -1, -0.3f},
         {0.3f, 1, 0.3f},
         true},
        {"cylinder",
         mesh_gen::Cylinder(0.4f, 1.0f, 16),
         {-0.4f, -0.5f, -0.4f},
         {0.4f, 0.5f, 0.4f},
         true},
        {"rounded box",
         mesh_gen::RoundedBox({2.0f, 1.0f, 0.6f}, 0.1f, 2),
         {-1, -0.5f, -0.3f},
         {1, 0.5f, 0.3f},
         true},
        {"chamfered box",
         mesh_gen::RoundedBox({0.4f, 0.3f, 0.2f}, 0.05f, 1),
         {-0.2f, -0.15f, -0.1f},
         {0.2f, 0.15f, 0.1f},
         true},
        {"rounded box, radius past its thinnest side",
         mesh_gen::RoundedBox({1.0f, 0.2f, 1.0f}, 0.5f, 2),
         {-0.5f, -0.1f, -0.5f},
         {0.5f, 0.1f, 0.5f},
         true},
        {"plane", mesh_gen::Plane(3.0f, 2.0f), {-1.5f, 0, -1}, {1.5f, 0, 1}, false},
        {"quad", mesh_gen::Quad(2.0f, 1.0f), {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
    };
}

TEST(MeshGen, EveryPrimitiveIsWellFormed) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        const MeshData& m = s.mesh;
        ASSERT_GT(m.vertexCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_EQ(m.uvs.size(), m.vertexCount());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Fatal on purpose: the triangle loop below uses these indices to read positions and
        // normals, so a bad one must end the test first.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
        for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

        const MeshBounds b = mesh_gen::Bounds(m);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(b.min[a], s.expectMin[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(b.max[a], s.expectMax[a], 1e-4f) << "axis " << a;
        }
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]],
                            p2 = m.positions[m.indices[t + 2]];
            const glm::vec3 cross = glm::cross(p1 - p0, p2 - p0);
            // The cross product's length is twice the triangle's area. A sliver collapsed to a
            // line would give zero and say nothing about winding, so it is ruled out before the
            // sign is tested.
            ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << t / 3;
            // The sum of the corner normals is enough, as only the sign of the dot products
            // matters; on curved shapes it evens out corners that lean different ways.
            const glm::vec3 n =
                m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            // Left-handed front faces: the corner order turns against the normal.
            ASSERT_LT(glm::dot(cross, n), 0.0f) << "triangle " << t / 3 << " wound backwards";
            // The closed shapes are convex and centred on the origin, so the centroid itself is an
            // outward direction. The plane and quad pass through the origin, where this product
            // would be zero.
            if (s.closed) {
                const glm::vec3 centroid = (p0 + p1 + p2) / 3.0f;
                ASSERT_GT(glm::dot(n, centroid), 0.0f) << "normal points inward at " << t / 3;
            }
        }
    }
}

TEST(MeshGen, CountsAndRadii) {
    const MeshData box = mesh_gen::Box(glm::vec3(1.0f));
    // Four vertices for each of six faces: corners are not shared between faces, so each face can
    // keep its own flat normal.
    EXPECT_EQ(box.vertexCount(), 24u);
    EXPECT_EQ(box.triangleCount(), 12u);
    const MeshData sphere = mesh_gen::Sphere(0.75f, 10, 6);
    for (const glm::vec3& p : sphere.positions) EXPECT_NEAR(glm::length(p), 0.75f, 1e-4f);
    // Poles get one triangle per slice: 2 * slices * (stacks - 1) in all.
    EXPECT_EQ(sphere.triangleCount(), 2u * 10u * 5u);
    // A rounded box: 6 faces of (2 steps + 1)^2 quads; its corners lie on spheres of its radius.
    const MeshData rounded = mesh_gen::RoundedBox({1.0f, 1.0f, 1.0f}, 0.2f, 2);
    EXPECT_EQ(rounded.triangleCount(), 6u * 25u * 2u);
    float farthest = 0;
    for (const glm::vec3& p : rounded.positions) farthest = std::max(farthest, glm::length(p));
    // The corner spheres are centred at 0.5 - 0.2 = 0.3 on each axis, sqrt(3) * 0.3 = 0.52 from
    // the middle; adding the radius gives about 0.72.
    EXPECT_NEAR(farthest, std::sqrt(3.0f) * 0.3f + 0.2f, 1e-4f);
    EXPECT_EQ(mesh_gen::RoundedBox(glm::vec3(1.0f), 0.0f).triangleCount(),
              12u);  // no radius: a box
    // A capsule never gets shorter than its two caps.
    const MeshBounds squat = mesh_gen::Bounds(mesh_gen::Capsule(0.5f, 0.2f));
    // A height of 0.2 is asked for, but two caps of radius 0.5 need 1.0.
    EXPECT_NEAR(squat.max.y - squat.min.y, 1.0f, 1e-4f);
}

TEST(MeshGen, MergeBakesTransformsColoursAndIndices) {
    const MeshData box = mesh_gen::Box(glm::vec3(1.0f));
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    // Read right to left: the box is stretched to 4 m along X, turned a quarter about Y so that
    // length lies along Z, then raised.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)),
                                         glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(4, 1, 1));
    // A negative scale on one axis turns the winding over, so this part comes out right only if
    // the merge puts the corner order back.
    const glm::mat4 mirrored =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -7)), glm::vec3(-1, 1, 1));
    const mesh_gen::MergePart parts[] = {
        {&box, moved, {1, 0, 0, 1}}, {&box, turned, {0, 1, 0, 1}}, {&box, mirrored, {0, 0, 1, 1}}};
    const MeshData m = mesh_gen::Merge(parts);
    // Three boxes of 24 vertices and 36 indices each; parts keep their order, so part k owns
    // vertices 24k to 24k + 23.
    ASSERT_EQ(m.vertexCount(), 72u);
    ASSERT_EQ(m.colours.size(), 72u);
    ASSERT_EQ(m.indices.size(), 108u);

    // Part 1 sits around x = 10; part 2's 4 m length now runs along Z, raised to y = 5.
    const MeshData first{{m.positions.begin(), m.positions.begin() + 24}, {}, {}, {}, {}, {}, {}};
    const MeshBounds b1 = mesh_gen::Bounds(first);
    EXPECT_NEAR(b1.min.x, 9.5f, 1e-4f);
    EXPECT_NEAR(b1.max.x, 10.5f, 1e-4f);
    const MeshData second{
        {m.positions.begin() + 24, m.positions.begin() + 48}, {}, {}, {}, {}, {}, {}};
    const MeshBounds b2 = mesh_gen::Bounds(second);
    EXPECT_NEAR(b2.max.z - b2.min.z, 4.0f, 1e-4f);
    EXPECT_NEAR(b2.max.x - b2.min.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b2.centre().y, 5.0f, 1e-4f);
    // Vertices 0, 30 and 71 fall in the first, second and third part.
    EXPECT_EQ(m.colours[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.colours[30], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m.colours[71], glm::vec4(0, 0, 1, 1));
    // Indices of later parts point at their own vertices.
    for (std::size_t i = 36; i < 72; ++i) EXPECT_GE(m.indices[i], 24u);
    for (std::size_t i = 72; i < 108; ++i) EXPECT_GE(m.indices[i], 48u);

    // Rotated and mirrored parts keep unit normals and front faces outward.
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // The world centre of each part, in merge order, to tell outward from inward.
    const glm::vec3 centres[] = {{10, 0, 0}, {0, 5, 0}, {0, 0, -7}};
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]],
                        p2 = m.positions[m.indices[t + 2]];
        const glm::vec3 n = m.normals[m.indices[t]];
        EXPECT_LT(glm::dot(glm::cross(p1 - p0, p2 - p0), n), 0.0f) << "triangle " << t / 3;
        // A box has 36 indices, so t / 36 is the part this triangle came from.
        EXPECT_GT(glm::dot(n, p0 - centres[t / 36]), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace
}  // namespace lh
