#pragma once
// The lightmap as one RGBA atlas: every chart keeps the four channels that carry most of its
// light (the ambient's occlusion first, then the three brightest lamp groups) in its own
// texels, and its vertices name those channels (MeshData::lightmapChannels). The lit shader
// then reads one texture instead of one per four channels: on a software rasteriser every
// fetch costs about as much as the rest of the pixel's light.
//
// A chart lit by more than three lamp groups loses the weakest; DroppedShare says how much.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/lightmap_asset.h"

namespace lh::lightmap {

inline constexpr int kPackedChannels = 4;
using ChartChannels = std::array<std::uint8_t, kPackedChannels>;

// Per chart of `asset`, in its order: the channels its four slots hold. Slot 0 is channel 0;
// the rest are the brightest others by stored light (value^2 x scale) over the chart's texels,
// brightest first, ties to the lower channel. Slots with no light left over repeat channel 0
// and hold 0.
std::vector<ChartChannels> PickChartChannels(const LightmapAsset& asset);

// The packed atlas, width x height RGBA8 rows (top row first): each chart's rectangle holds
// its slots' values; texels outside every chart are 0. Charts that fall outside the atlas are
// skipped (a parsed asset has none).
std::vector<std::uint8_t> PackAtlas(const LightmapAsset& asset,
                                    const std::vector<ChartChannels>& picks);

// The share of the atlas's stored light (value^2 x scale, every channel at its baked
// strength) the picks leave out, 0..1.
double DroppedShare(const LightmapAsset& asset, const std::vector<ChartChannels>& picks);

}  // namespace lh::lightmap
