#pragma once
// Reads a baked lightmap at a world point of one lit static mesh, for tests: the texel of the
// chart facing `facing` (an axis 0..5 as in lightmap_unwrap.h) that holds the point.
#include <cmath>
#include <cstdint>

#include "engine/render/baked_lighting.h"
#include "engine/render/lightmap_unwrap.h"

namespace lh::test {

// Stored light of `channel` at the point (value x channel scale); -1 when no chart holds it.
inline float LightmapAt(const LightmapAsset& asset, World& world, const MeshRenderer& renderer,
                        glm::vec3 point, int facing, int channel) {
    const std::vector<MeshRenderer*> lit = baked_light::LitStaticRenderers(world);
    std::size_t first = 0, mesh = 0;
    for (; mesh < lit.size() && lit[mesh] != &renderer; ++mesh) first += asset.chartsPerMesh[mesh];
    if (mesh == lit.size()) return -1;
    const lightmap::Unwrapped u =
        lightmap::Unwrap(*renderer.mesh(), renderer.gameObject().localToWorld());
    for (std::size_t c = 0; c < u.charts.size(); ++c) {
        const lightmap::Chart& chart = u.charts[c];
        const glm::vec2 flat = lightmap::Flatten(point, chart.axis);
        if (chart.axis != facing || glm::any(glm::lessThan(flat, chart.min - 1e-4f)) ||
            glm::any(glm::greaterThan(flat, chart.max + 1e-4f)))
            continue;
        const glm::vec2 t = lightmap::ToTexel(chart, asset.charts[first + c], flat);
        const std::size_t i =
            static_cast<std::size_t>(t.y) * asset.width + static_cast<std::size_t>(t.x);
        const float v = asset.texels[asset.planeSize() * channel + i] / 255.0f;
        return v * v * asset.channels[channel].scale;
    }
    return -1;
}

}  // namespace lh::test
