#pragma once
// Light at a point between the baked probes, for the things that move: trilinear over the
// eight probes round it, leaving out probes inside solids and probes in other rooms than the
// point's (so a bottle by a wall is not lit from the room behind it).
#include <cstdint>

#include "engine/render/lightmap_asset.h"

namespace lh {

// Writes one (a, b) irradiance per channel of `grid` (channels of them) into `out`. `cells` are
// the visibility cells the point lies in (0: any room). False, and `out` zero, when no probe
// near the point could be used.
bool SampleProbes(const ProbeGrid& grid, int channels, glm::vec3 point, std::uint64_t cells,
                  glm::vec4* out);

}  // namespace lh
