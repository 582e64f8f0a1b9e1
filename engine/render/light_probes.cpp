/*
 * Blends baked probe light at a point, using only probes that are marked usable and share a room
 * with it. It tries three ways in turn: trilinear weights, nearness among the same eight corners,
 * then the closest usable probe in a wider block.
 */
#include "engine/render/light_probes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lh {
namespace {

// A probe with no cell bits is never used, even when the caller passes 0 to accept any room.
bool Usable(const ProbeGrid& g, std::size_t i, std::uint64_t cells) {
    return g.cells[i] != 0 && (cells == 0 || (g.cells[i] & cells) != 0);
}

}  // namespace

bool SampleProbes(const ProbeGrid& g, int channels, glm::vec3 p, std::uint64_t cells,
                  glm::vec4* out) {
    std::fill(out, out + channels, glm::vec4(0.0f));
    if (g.dims.x <= 0 || g.dims.y <= 0 || g.dims.z <= 0 || channels <= 0 ||
        g.sh.size() != g.count() * channels || g.cells.size() != g.count())
        return false;
    const glm::vec3 f = (p - g.origin) / g.spacing;
    const glm::ivec3 hi = g.dims - 1;
    // The base stops one short of the last probe so that base + 1 stays in the grid. With 5 probes
    // on an axis, f = 4.3 gives base 3 and t = 1, the edge probe's value.
    glm::ivec3 base =
        glm::clamp(glm::ivec3(glm::floor(f)), glm::ivec3(0), glm::max(hi - 1, glm::ivec3(0)));
    const glm::vec3 t = glm::clamp(f - glm::vec3(base), 0.0f, 1.0f);
    // The eight corners first, by trilinear weight; when the point sits on probes that cannot
    // be used, the usable corners by nearness; if none, the nearest usable probe in a 4x4x4 block.
    float total = 0.0f, near = 0.0f;
    std::array<float, 8> nearWeight{};
    std::array<std::size_t, 8> index{};
    for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k step along x, y and z. On an axis with a single probe, the min
        // folds both corners onto it.
        const glm::ivec3 c = glm::min(base + glm::ivec3(k & 1, (k >> 1) & 1, (k >> 2) & 1), hi);
        const std::size_t i = g.Index(c.x, c.y, c.z);
        index[k] = i;
        if (!Usable(g, i, cells)) continue;
        const float w =
            ((k & 1) ? t.x : 1 - t.x) * ((k & 2) ? t.y : 1 - t.y) * ((k & 4) ? t.z : 1 - t.z);
        const glm::vec3 d = (glm::vec3(c) - f) * g.spacing;
        // The added term keeps the weight finite on a probe: 100 / spacing² there, against about
        // 0.99 / spacing² one step away.
        nearWeight[k] = 1.0f / (glm::dot(d, d) + 0.01f * g.spacing * g.spacing);
        near += nearWeight[k];
        for (int ch = 0; ch < channels; ++ch) out[ch] += w * g.sh[i * channels + ch];
        total += w;
    }
    if (total <= 1e-4f && near > 0.0f) {
        // Clears the tiny trilinear sums already gathered before the nearness weights are summed.
        std::fill(out, out + channels, glm::vec4(0.0f));
        for (int k = 0; k < 8; ++k)
            for (int ch = 0; ch < channels && nearWeight[k] > 0.0f; ++ch)
                out[ch] += nearWeight[k] * g.sh[index[k] * channels + ch];
        for (int ch = 0; ch < channels; ++ch) out[ch] /= near;
        return true;
    }
    // Reaching this means all eight corners were unusable, so out is still zero if the search
    // fails too.
    if (total <= 0.0f) {
        float best = 1e30f;
        std::size_t bestIndex = 0;
        for (int z = base.z - 1; z <= base.z + 2; ++z)
            for (int y = base.y - 1; y <= base.y + 2; ++y)
                for (int x = base.x - 1; x <= base.x + 2; ++x) {
                    if (x < 0 || y < 0 || z < 0 || x > hi.x || y > hi.y || z > hi.z) continue;
                    const std::size_t i = g.Index(x, y, z);
                    if (!Usable(g, i, cells)) continue;
                    const glm::vec3 d = g.origin + glm::vec3(x, y, z) * g.spacing - p;
                    if (glm::dot(d, d) < best) {
                        best = glm::dot(d, d);
                        bestIndex = i;
                    }
                }
        if (best >= 1e30f) return false;
        for (int ch = 0; ch < channels; ++ch) out[ch] = g.sh[bestIndex * channels + ch];
        return true;
    }
    // Makes up for skipped corners: usable weights of 0.3 and 0.1 become 0.75 and 0.25.
    for (int ch = 0; ch < channels; ++ch) out[ch] /= total;
    return true;
}

}  // namespace lh
