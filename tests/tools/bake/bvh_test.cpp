// The bake's ray queries against a brute-force look at every triangle.
#include <gtest/gtest.h>

#include "engine/render/mesh_gen.h"
#include "tools/bake/bvh.h"

namespace lh::bake {
namespace {

// Lays the boxes on a grid: i % 5 steps along x, (i / 5) % 5 along z and i / 25 up y. Box 31, for
// one, sits at x 0.7, y 0.8, z 0.6.
std::vector<Triangle> Boxes(int count) {
    std::vector<Triangle> out;
    for (int i = 0; i < count; ++i) {
        const MeshData box = mesh_gen::Box(glm::vec3(0.3f + 0.05f * (i % 3)));
        const glm::vec3 at(static_cast<float>(i % 5) * 0.7f, static_cast<float>(i / 25) * 0.8f,
                           static_cast<float>((i / 5) % 5) * 0.6f);
        for (std::size_t t = 0; t < box.indices.size(); t += 3) {
            const std::uint32_t a = box.indices[t], b = box.indices[t + 1], c = box.indices[t + 2];
            out.push_back({box.positions[a] + at, box.positions[b] + at, box.positions[c] + at,
                           box.normals[a]});
        }
    }
    return out;
}

// Solves each triangle for the barycentric weights u and v and the distance, without culling
// either side. A miss returns the starting 1e30, and hits at 1e-5 or nearer are left out.
float BruteNearest(const std::vector<Triangle>& tris, glm::vec3 o, glm::vec3 d) {
    float best = 1e30f;
    for (const Triangle& t : tris) {
        const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) continue;
        const glm::vec3 s = o - t.a, q = glm::cross(s, e1);
        const float u = glm::dot(s, p) / det, v = glm::dot(d, q) / det,
                    dist = glm::dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && dist > 1e-5f) best = std::min(best, dist);
    }
    return best;
}

TEST(Bvh, NearestAndOccludedAgreeWithEveryTriangleTried) {
    const std::vector<Triangle> tris = Boxes(60);
    Bvh bvh;
    bvh.Build(tris);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 o(-1.0f + 0.013f * i, 0.9f - 0.002f * i, -1.0f + 0.009f * (i % 37));
        const glm::vec3 d =
            glm::normalize(glm::vec3(1.0f, -0.3f + 0.001f * i, 0.8f - 0.003f * (i % 91)));
        const float expected = BruteNearest(tris, o, d);
        Hit hit;
        const bool found = bvh.Nearest(o, d, 100.0f, &hit);
        // A miss comes back as 1e30, so anything under 1e29 counts as a hit.
        ASSERT_EQ(found, expected < 1e29f) << i;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.t, expected, 1e-4f) << i;
        // Bracketing the known distance by a centimetre checks the limit given to Occluded: the
        // nearest surface blocks a ray that goes just past it and not one that stops just short.
        EXPECT_TRUE(bvh.Occluded(o, d, expected + 0.01f));
        EXPECT_FALSE(bvh.Occluded(o, d, expected - 0.01f));
    }
    EXPECT_GT(hits, 100);  // the rays do meet the boxes
}

TEST(Bvh, TellsTheBackOfATriangleFromItsFront) {
    Bvh bvh;
    // The single box sits on the origin, so a ray from there meets a face from behind.
    bvh.Build(Boxes(1));
    Hit hit;
    ASSERT_TRUE(bvh.Nearest({-1, 0, 0}, {1, 0, 0}, 10, &hit));  // from outside
    EXPECT_FALSE(hit.backFace);
    ASSERT_TRUE(bvh.Nearest({0, 0, 0}, {1, 0, 0}, 10, &hit));  // from inside the box
    EXPECT_TRUE(hit.backFace);
}

}  // namespace
}  // namespace lh::bake
