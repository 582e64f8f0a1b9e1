/*
 * Cuts a mesh into flat charts and later moves their coordinates into an atlas. Unwrap gives each
 * triangle an axis, joins triangles through shared vertices with a union-find, then splits
 * vertices per chart and leaves flattened metres in uv2. ChartSize turns a chart's extent into a
 * texel rectangle, and PlaceCharts replaces uv2 through ToTexel once the rectangles have
 * positions. Rectangles are matched by chart number, so the numbering must depend on nothing but
 * the input mesh and transform.
 */
#include "engine/render/lightmap_unwrap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace lh::lightmap {
namespace {

// Ties go to the earlier axis because the comparisons are strict. For (0.2, -0.9, 0.3) axis is 1
// and the negative sign adds 1 to its double, giving 3, or -Y.
int DominantAxis(glm::vec3 n) {
    const glm::vec3 a = glm::abs(n);
    int axis = 0;
    if (a.y > a[axis]) axis = 1;
    if (a.z > a[axis]) axis = 2;
    return axis * 2 + (n[axis] < 0.0f ? 1 : 0);
}

int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// Content texels along one side: texel centres at both ends, about texelsPerMetre apart.
int ContentTexels(float extent, float texelsPerMetre) {
    const float t = extent * texelsPerMetre;
    if (t < 0.5f) return 1;
    // There is one more texel centre than there are steps between them, hence the + 1: 2 m at 8
    // texels per metre gives 17. The upper limit leaves room for the padding within
    // kMaxChartTexels.
    return std::clamp(static_cast<int>(std::lround(t)) + 1, 2, kMaxChartTexels - 2 * kChartPadding);
}

}  // namespace

glm::vec2 Flatten(glm::vec3 p, int axis) {
    switch (axis / 2) {
        case 0: return {p.z, p.y};
        case 1: return {p.x, p.z};
        default: return {p.x, p.y};
    }
}

Unwrapped Unwrap(const MeshData& local, const glm::mat4& model) {
    Unwrapped out;
    const std::size_t triangles = local.indices.size() / 3;
    const std::size_t n = local.positions.size();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    std::vector<glm::vec3> world(n);
    for (std::size_t i = 0; i < n; ++i)
        world[i] = glm::vec3(model * glm::vec4(local.positions[i], 1.0f));

    // The axis of each triangle, from its corners' normals (what the shader lights with).
    std::vector<int> axis(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        glm::vec3 sum(0.0f);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = local.indices[t * 3 + k];
            sum += v < local.normals.size() ? normalMatrix * local.normals[v] : glm::vec3(0, 1, 0);
        }
        // Corner normals that cancel give no direction, so the triangle's own plane decides. The
        // minus sign follows the winding rule in mesh_data.h, where the cross product points
        // against the normal.
        if (glm::dot(sum, sum) < 1e-12f) {
            const glm::vec3 a = world[local.indices[t * 3]], b = world[local.indices[t * 3 + 1]],
                            c = world[local.indices[t * 3 + 2]];
            sum = -glm::cross(b - a, c - a);
        }
        axis[t] = DominantAxis(sum);
    }
    // Triangles of one axis sharing a corner join one chart.
    std::vector<int> parent(triangles);
    std::iota(parent.begin(), parent.end(), 0);
    // The axis is part of the key so that a vertex shared across a fold does not join charts
    // facing different ways. Vertices at one position but with different indices do not join
    // triangles either.
    std::map<std::pair<std::uint32_t, int>, int> firstUse;  // (vertex, axis) -> triangle
    for (std::size_t t = 0; t < triangles; ++t) {
        for (int k = 0; k < 3; ++k) {
            const auto key = std::make_pair(local.indices[t * 3 + k], axis[t]);
            auto [it, fresh] = firstUse.emplace(key, static_cast<int>(t));
            if (!fresh) {
                const int a = Find(parent, it->second), b = Find(parent, static_cast<int>(t));
                // The lower index becomes the root, so a root is the first triangle of its chart.
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            }
        }
    }
    // Charts numbered in order of their first triangle.
    std::vector<int> chartOf(triangles, -1), rootChart(triangles, -1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const int root = Find(parent, static_cast<int>(t));
        if (rootChart[root] < 0) {
            rootChart[root] = static_cast<int>(out.charts.size());
            Chart c;
            c.axis = axis[t];
            c.min = glm::vec2(1e30f);
            c.max = glm::vec2(-1e30f);
            out.charts.push_back(c);
        }
        chartOf[t] = rootChart[root];
    }
    // Split vertices per chart; uv2 holds the flattened position for now.
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> remap;
    MeshData& m = out.mesh;
    // An attribute that does not have one entry per position is left out whole, so each output
    // array is either parallel to positions or empty.
    const bool hasUv = local.uvs.size() == n, hasColour = local.colours.size() == n,
               hasNormal = local.normals.size() == n;
    for (std::size_t t = 0; t < triangles; ++t) {
        const int chart = chartOf[t];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = local.indices[t * 3 + k];
            auto [it, fresh] = remap.emplace(std::make_pair(v, chart),
                                             static_cast<std::uint32_t>(m.positions.size()));
            if (fresh) {
                m.positions.push_back(local.positions[v]);
                if (hasNormal) m.normals.push_back(local.normals[v]);
                if (hasUv) m.uvs.push_back(local.uvs[v]);
                if (hasColour) m.colours.push_back(local.colours[v]);
                const glm::vec2 flat = Flatten(world[v], out.charts[chart].axis);
                m.uv2.push_back(flat);
                out.vertexChart.push_back(chart);
                out.charts[chart].min = glm::min(out.charts[chart].min, flat);
                out.charts[chart].max = glm::max(out.charts[chart].max, flat);
            }
            m.indices.push_back(it->second);
        }
    }
    return out;
}

ChartRect ChartSize(const Chart& chart, float texelsPerMetre) {
    const glm::vec2 extent = chart.max - chart.min;
    return {0, 0, ContentTexels(extent.x, texelsPerMetre) + 2 * kChartPadding,
            ContentTexels(extent.y, texelsPerMetre) + 2 * kChartPadding};
}

// With rect.x 10 and width 19 the content is 17 texels: f = 0 lands at 11.5 and f = 1 at 27.5. An
// extent near zero uses f = 0, which avoids dividing by it.
glm::vec2 ToTexel(const Chart& chart, const ChartRect& rect, glm::vec2 flat) {
    const glm::vec2 content(rect.width - 2 * kChartPadding, rect.height - 2 * kChartPadding);
    const glm::vec2 extent = chart.max - chart.min;
    glm::vec2 f(0.0f);
    for (int k = 0; k < 2; ++k)
        f[k] =
            extent[k] > 1e-6f ? std::clamp((flat[k] - chart.min[k]) / extent[k], 0.0f, 1.0f) : 0.0f;
    // Texel centres at both edges: 0 maps to the first content texel's centre, 1 to the last's.
    return glm::vec2(rect.x, rect.y) + glm::vec2(kChartPadding + 0.5f) + f * (content - 1.0f);
}

// The rectangles are all checked before the first write. Call it once per Unwrap: it overwrites
// the metres in uv2, and a second call would take atlas coordinates for metres.
bool PlaceCharts(Unwrapped& u, std::span<const ChartRect> rects, glm::ivec2 atlasSize) {
    if (rects.size() != u.charts.size() || atlasSize.x <= 0 || atlasSize.y <= 0) return false;
    for (const ChartRect& r : rects)
        if (r.x < 0 || r.y < 0 || r.width <= 2 * kChartPadding || r.height <= 2 * kChartPadding ||
            r.x + r.width > atlasSize.x || r.y + r.height > atlasSize.y)
            return false;
    const glm::vec2 size(atlasSize);
    for (std::size_t i = 0; i < u.mesh.uv2.size(); ++i) {
        const int c = u.vertexChart[i];
        u.mesh.uv2[i] = ToTexel(u.charts[c], rects[c], u.mesh.uv2[i]) / size;
    }
    return true;
}

}  // namespace lh::lightmap
