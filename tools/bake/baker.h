#pragma once
// Lights the static house once: direct light with soft shadows from every grouped lamp, light
// bounced off the walls, and the ambient's occlusion, into a lightmap atlas of the lit static
// meshes, one channel per lamp group; and a grid of light probes for the things that move.
// The same world gives the same bytes (fixed seeds, fixed order; threads only split the work).
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/lightmap_asset.h"

namespace lh::bake {

// Changes with every change to how the bake lights the house, so a build bakes again.
inline constexpr std::uint32_t kBakeRevision = 2;

struct BakeSettings {
    float texelsPerMetre = 10.0f;
    int threads = 2;
    int shadowRays = 12;       // per lamp and texel, to points of the bulb's sphere
    float bulbRadius = 0.08f;  // metres: how soft the shadows are
    int bounceRays = 64;       // per texel and bounce
    int bounces = 2;
    float aoDistance = 0.5f;  // metres: nearer hits darken the ambient
    float probeSpacing = 0.5f;
    int probeRays = 128;
};

struct BakeReport {
    int meshes = 0, charts = 0, triangles = 0, texels = 0, probes = 0, usableProbes = 0;
    int lights = 0;
};

// `channelNames[c]` names channel c (0: the ambient); every baked lamp's channel must be below
// their count.
bool Bake(World& world, const std::vector<std::string>& channelNames, const BakeSettings& settings,
          LightmapAsset* out, BakeReport* report, std::string* error);

}  // namespace lh::bake
