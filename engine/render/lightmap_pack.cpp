/*
 * Reduces a lightmap of up to 12 channel planes to one RGBA atlas. PickChartChannels ranks a
 * chart's channels by stored light, PackAtlas copies the picked planes into the four bytes of each
 * texel, and DroppedShare measures the loss from the same light sums. Picks are matched to charts
 * by index, and the unpacked texels must still be present for all three.
 */
#include "engine/render/lightmap_pack.h"

#include <algorithm>
#include <numeric>

namespace lh::lightmap {
namespace {

// Texel range of a chart clipped to the atlas.
struct Span {
    // Half-open: x1 and y1 are one past the last texel. A chart wholly outside the atlas gets an
    // end at or before its start on some axis, so the loops over it do nothing.
    int x0, y0, x1, y1;
};
Span Clip(const ChartRect& r, const LightmapAsset& a) {
    return {std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.width, a.width),
            std::min(r.y + r.height, a.height)};
}

int Channels(const LightmapAsset& a) {
    return std::min(static_cast<int>(a.channels.size()), kMaxLightmapChannels);
}

// Stored light of each channel over one chart.
std::array<double, kMaxLightmapChannels> ChartLight(const LightmapAsset& a, const ChartRect& r) {
    std::array<double, kMaxLightmapChannels> sum{};
    const Span s = Clip(r, a);
    const int channels = Channels(a);
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* plane = a.texels.data() + a.planeSize() * c;
        std::uint64_t squares = 0;
        for (int y = s.y0; y < s.y1; ++y)
            for (int x = s.x0; x < s.x1; ++x) {
                const std::uint32_t v = plane[static_cast<std::size_t>(y) * a.width + x];
                // Texels are square roots of light over scale, so squaring gives back light. The
                // constant factor of 255 x 255 is left out because callers only compare sums or
                // divide one by another.
                squares += v * v;
            }
        sum[c] = static_cast<double>(squares) * a.channels[c].scale;
    }
    return sum;
}

}  // namespace

std::vector<ChartChannels> PickChartChannels(const LightmapAsset& asset) {
    std::vector<ChartChannels> picks(asset.charts.size(), ChartChannels{});
    if (asset.texels.size() < asset.planeSize() * Channels(asset)) return picks;
    const int channels = Channels(asset);
    for (std::size_t i = 0; i < asset.charts.size(); ++i) {
        const auto light = ChartLight(asset, asset.charts[i]);
        std::array<int, kMaxLightmapChannels> order{};
        std::iota(order.begin(), order.end(), 0);
        // Lamp channels by light, brightest first, ties in channel order.
        std::sort(order.begin() + 1, order.begin() + channels,
                  [&](int a, int b) { return light[a] != light[b] ? light[a] > light[b] : a < b; });
        for (int slot = 1; slot < kPackedChannels && slot < channels; ++slot)
            if (light[order[slot]] > 0.0) picks[i][slot] = static_cast<std::uint8_t>(order[slot]);
    }
    return picks;
}

std::vector<std::uint8_t> PackAtlas(const LightmapAsset& asset,
                                    const std::vector<ChartChannels>& picks) {
    std::vector<std::uint8_t> rgba(asset.planeSize() * 4, 0);
    const int channels = Channels(asset);
    if (asset.texels.size() < asset.planeSize() * channels) return rgba;
    const std::size_t count = std::min(picks.size(), asset.charts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Span s = Clip(asset.charts[i], asset);
        for (int slot = 0; slot < kPackedChannels; ++slot) {
            const int c = picks[i][slot];
            // A repeated channel 0 past slot 0 is an empty slot.
            if (c >= channels || (slot > 0 && c == 0)) continue;
            const std::uint8_t* plane = asset.texels.data() + asset.planeSize() * c;
            for (int y = s.y0; y < s.y1; ++y)
                for (int x = s.x0; x < s.x1; ++x) {
                    // One texel index serves both layouts: one byte per texel in the plane, four
                    // in the atlas.
                    const std::size_t t = static_cast<std::size_t>(y) * asset.width + x;
                    rgba[t * 4 + slot] = plane[t];
                }
        }
    }
    return rgba;
}

double DroppedShare(const LightmapAsset& asset, const std::vector<ChartChannels>& picks) {
    if (asset.texels.size() < asset.planeSize() * Channels(asset)) return 0.0;
    double total = 0.0, kept = 0.0;
    const std::size_t count = std::min(picks.size(), asset.charts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto light = ChartLight(asset, asset.charts[i]);
        for (int c = 0; c < Channels(asset); ++c) {
            total += light[c];
            // Searching by channel counts a repeated channel 0 once. For light 6, 3, 0, 9, 9, 1
            // and picks 0, 3, 4, 1, kept is 27 of 28 and the share lost is about 0.036.
            const bool held = std::find(picks[i].begin(), picks[i].end(), c) != picks[i].end();
            if (held) kept += light[c];
        }
    }
    return total > 0.0 ? 1.0 - kept / total : 0.0;
}

}  // namespace lh::lightmap
