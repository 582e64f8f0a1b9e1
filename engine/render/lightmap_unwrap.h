#pragma once
// Lightmap charts of one static mesh. Each triangle goes to the axis its normal leans to most
// (+X, -X, +Y, -Y, +Z, -Z); triangles of one axis that share corners form a chart, flattened
// onto that axis' plane. A box gets one chart a face, a ball six caps. Vertices a seam runs
// through are split so each chart has its own.
//
// The bake and the game both unwrap the same meshes with this code; the bake packs the charts
// into an atlas and stores where each one went, the game puts them back there (PlaceCharts).
// Texel centres sit on a chart's edges, so bilinear sampling never reads outside its texels.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace lh::lightmap {

// Empty texels round each chart's content, so neighbours never bleed into each other.
inline constexpr int kChartPadding = 1;
// Largest chart side in texels (a long floor is sampled more coarsely rather than not at all).
inline constexpr int kMaxChartTexels = 256;

struct Chart {
    int axis = 0;         // 0..5: +X, -X, +Y, -Y, +Z, -Z
    glm::vec2 min{0.0f};  // flattened world coordinates (metres) of the chart's corners
    glm::vec2 max{0.0f};
};

// A chart's place in the atlas: its rectangle's corner and size in texels, padding included.
struct ChartRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ChartRect&) const = default;
};

struct Unwrapped {
    MeshData mesh;                 // the input, split at seams; uv2 holds flattened metres
    std::vector<int> vertexChart;  // chart of each vertex
    std::vector<Chart> charts;
};

// The flattened (2D) coordinates of a world point on a chart of `axis`.
glm::vec2 Flatten(glm::vec3 world, int axis);
// Unwraps `local` as placed by `model` (charts are laid out in world metres).
Unwrapped Unwrap(const MeshData& local, const glm::mat4& model);
// Texel size (padding included) a chart takes at `texelsPerMetre`.
ChartRect ChartSize(const Chart& chart, float texelsPerMetre);
// Where a flattened point lands in atlas texels (0..atlas size) for a chart placed at `rect`.
glm::vec2 ToTexel(const Chart& chart, const ChartRect& rect, glm::vec2 flat);
// Replaces the flattened uv2 by atlas coordinates (0..1), each chart at its rectangle.
// False (mesh untouched) when the rectangles do not match the charts.
bool PlaceCharts(Unwrapped& u, std::span<const ChartRect> rects, glm::ivec2 atlasSize);

}  // namespace lh::lightmap
