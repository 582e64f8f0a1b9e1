// Lightmap charts: one per flat face of a box, seams split, and every vertex inside its own
// chart's rectangle once placed, so no two charts share a texel.
#include <gtest/gtest.h>

#include "engine/render/lightmap_unwrap.h"
#include "engine/render/mesh_gen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lh::lightmap {
namespace {

// Packs the charts left to right without gaps: a chart's x is the sum of the widths before it, and
// the atlas ends up as wide as that sum and as tall as the tallest chart. Rectangles come back in
// chart order, so rects[i] belongs to u.charts[i], which the tests rely on when they index by
// vertexChart.
std::vector<ChartRect> PlaceInARow(const Unwrapped& u, float texelsPerMetre, glm::ivec2* atlas) {
    std::vector<ChartRect> rects;
    int x = 0, h = 0;
    for (const Chart& c : u.charts) {
        ChartRect r = ChartSize(c, texelsPerMetre);
        r.x = x;
        x += r.width;
        h = std::max(h, r.height);
        rects.push_back(r);
    }
    *atlas = {x, h};
    return rects;
}

TEST(LightmapUnwrap, EachShapeGetsChartsWhoseTexelsItsVerticesStayIn) {
    const glm::mat4 turned =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), 0.4f, glm::vec3(0, 1, 0));
    // Chart counts are a range because curved shapes may be cut in several acceptable ways; boxes
    // pin both ends to 6, one per face.
    struct Case {
        const char* name;
        MeshData mesh;
        glm::mat4 model;
        std::size_t minCharts, maxCharts;
    };
    const Case cases[] = {
        {"box", mesh_gen::Box({2, 1, 0.5f}), glm::mat4(1.0f), 6, 6},
        {"turned box", mesh_gen::Box({2, 1, 0.5f}), turned, 6, 6},
        {"mirrored box", mesh_gen::Box({1, 1, 1}), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)),
         6, 6},
        {"sphere", mesh_gen::Sphere(0.5f, 12, 8), glm::mat4(1.0f), 6, 40},
        {"cylinder", mesh_gen::Cylinder(0.3f, 1.0f, 12), glm::mat4(1.0f), 6, 20},
        {"rounded box", mesh_gen::RoundedBox({1, 0.5f, 0.5f}, 0.05f, 1), glm::mat4(1.0f), 6, 40},
    };
    for (const Case& c : cases) {
        Unwrapped u = Unwrap(c.mesh, c.model);
        EXPECT_GE(u.charts.size(), c.minCharts) << c.name;
        EXPECT_LE(u.charts.size(), c.maxCharts) << c.name;
        // Splitting a seam duplicates vertices but must neither drop nor add a triangle, hence
        // equality here and only a lower bound for vertices below.
        EXPECT_EQ(u.mesh.triangleCount(), c.mesh.triangleCount()) << c.name;
        EXPECT_GE(u.mesh.vertexCount(), c.mesh.vertexCount()) << c.name;
        ASSERT_EQ(u.mesh.uv2.size(), u.mesh.vertexCount()) << c.name;
        // A triangle's corners all lie in one chart.
        for (std::size_t t = 0; t < u.mesh.indices.size(); t += 3)
            EXPECT_TRUE(u.vertexChart[u.mesh.indices[t]] == u.vertexChart[u.mesh.indices[t + 1]] &&
                        u.vertexChart[u.mesh.indices[t]] == u.vertexChart[u.mesh.indices[t + 2]])
                << c.name;
        glm::ivec2 atlas;
        const std::vector<ChartRect> rects = PlaceInARow(u, 10.0f, &atlas);
        // Fills uv2 from the rectangles, so it has to succeed before the loop below reads any
        // coordinate.
        ASSERT_TRUE(PlaceCharts(u, rects, atlas)) << c.name;
        for (std::size_t i = 0; i < u.mesh.uv2.size(); ++i) {
            const ChartRect& r = rects[u.vertexChart[i]];
            // uv2 is a fraction of the whole atlas; multiplying by the atlas size turns it back
            // into texels, the unit of the rectangles.
            const glm::vec2 t = u.mesh.uv2[i] * glm::vec2(atlas);
            // Within the chart's content: its padding stays free.
            EXPECT_GE(t.x, r.x + kChartPadding) << c.name;
            EXPECT_LE(t.x, r.x + r.width - kChartPadding) << c.name;
            EXPECT_GE(t.y, r.y + kChartPadding) << c.name;
            EXPECT_LE(t.y, r.y + r.height - kChartPadding) << c.name;
        }
    }
}

TEST(LightmapUnwrap, ABoxFaceTakesTexelsByItsSize) {
    const Unwrapped u = Unwrap(mesh_gen::Box({2, 1, 0.01f}), glm::mat4(1.0f));
    int big = 0, thin = 0;
    for (const Chart& c : u.charts) {
        const ChartRect r = ChartSize(c, 10.0f);
        // Texel centres sit on both edges, so 2 m at 10 texels a metre is 20 steps and 21 texels,
        // and 1 m is 11; the padding is added on both sides.
        if (r.width == 21 + 2 * kChartPadding && r.height == 11 + 2 * kChartPadding) ++big;
        // Either axis may be the thin one. 0.01 m at 10 texels a metre is a tenth of a texel,
        // which still has to give one.
        if (r.width == 1 + 2 * kChartPadding || r.height == 1 + 2 * kChartPadding) ++thin;
    }
    EXPECT_EQ(big, 2);   // front and back: 2 x 1 m at 10 texels a metre, texel centres on edges
    EXPECT_EQ(thin, 4);  // the 1 cm sides get a single texel across
}

TEST(LightmapUnwrap, PlacingRefusesRectanglesThatDoNotFit) {
    Unwrapped u = Unwrap(mesh_gen::Box({1, 1, 1}), glm::mat4(1.0f));
    glm::ivec2 atlas;
    std::vector<ChartRect> rects = PlaceInARow(u, 10.0f, &atlas);
    // A copy taken before the refused calls, to show that a refusal leaves the coordinates as they
    // were.
    const std::vector<glm::vec2> before = u.mesh.uv2;
    // The box has six charts, so five rectangles leave the last one without a place.
    EXPECT_FALSE(PlaceCharts(u, std::span(rects).first(5), atlas));  // one short
    // With x equal to the atlas width the rectangle starts exactly where the atlas ends, so all of
    // it lies outside.
    rects[3].x = atlas.x;                                            // off the atlas
    EXPECT_FALSE(PlaceCharts(u, rects, atlas));
    EXPECT_EQ(u.mesh.uv2, before);
}

}  // namespace
}  // namespace lh::lightmap
