// The packed atlas: each chart keeps the ambient's occlusion and its three brightest lamp
// channels, in its own texels only, and the light it leaves out is what the weaker channels
// held.
#include <gtest/gtest.h>

#include "engine/render/baked_lighting.h"
#include "engine/render/lightmap_pack.h"

namespace lh::lightmap {
namespace {

// A 6 x 2 atlas of six channels with two charts: the left one 2 x 2, the right one 2 x 2 from
// x 3 (x 2 and the texels past x 5 belong to no chart).
LightmapAsset TwoCharts(const std::array<std::uint8_t, 6>& left,
                        const std::array<std::uint8_t, 6>& right) {
    LightmapAsset a;
    a.width = 6;
    a.height = 2;
    for (int c = 0; c < 6; ++c) a.channels.push_back({"c" + std::to_string(c), 1.0f, 1.0f});
    a.chartsPerMesh = {2};
    a.charts = {{0, 0, 2, 2}, {3, 0, 2, 2}};
    a.texels.assign(a.planeSize() * 6, 0);
    for (int c = 0; c < 6; ++c)
        for (int y = 0; y < 2; ++y) {
            std::uint8_t* row = a.texels.data() + a.planeSize() * c + y * a.width;
            row[0] = row[1] = left[c];
            row[3] = row[4] = right[c];
            row[2] = row[5] = 99;  // outside both charts
        }
    return a;
}

TEST(LightmapPack, EachChartKeepsTheAmbientAndItsBrightestLampsInItsOwnTexels) {
    struct Case {
        const char* what;
        std::array<std::uint8_t, 6> light;
        ChartChannels want;
    };
    const Case cases[] = {
        {"five lamps: the weakest two go", {40, 10, 200, 30, 120, 5}, {0, 2, 4, 3}},
        {"one lamp: the empty slots repeat channel 0", {40, 0, 0, 90, 0, 0}, {0, 3, 0, 0}},
        {"ambient only", {40, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"equal lamps: the lower channels first", {0, 50, 50, 50, 50, 0}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LightmapAsset a = TwoCharts(c.light, {7, 0, 0, 0, 0, 60});
        const std::vector<ChartChannels> picks = PickChartChannels(a);
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_EQ(picks[0], c.want);
        EXPECT_EQ(picks[1], (ChartChannels{0, 5, 0, 0}));
        const std::vector<std::uint8_t> rgba = PackAtlas(a, picks);
        ASSERT_EQ(rgba.size(), 6u * 2 * 4);
        for (int y = 0; y < 2; ++y) {
            const std::uint8_t* row = rgba.data() + y * 6 * 4;
            for (int slot = 0; slot < 4; ++slot) {
                const bool empty = slot > 0 && c.want[slot] == 0;
                EXPECT_EQ(row[1 * 4 + slot], empty ? 0 : c.light[c.want[slot]]) << slot;
            }
            EXPECT_EQ(row[3 * 4 + 0], 7);
            EXPECT_EQ(row[4 * 4 + 1], 60);
            for (int slot = 0; slot < 4; ++slot) {
                EXPECT_EQ(row[2 * 4 + slot], 0) << "a texel of no chart";
                EXPECT_EQ(row[5 * 4 + slot], 0) << "a texel of no chart";
            }
        }
    }
}

TEST(LightmapPack, TheLightLeftOutIsWhatTheWeakerChannelsHeld) {
    // Stored light is value^2 x scale: the left chart's dropped channels 1 and 5 hold
    // 10^2 + 5^2 of 40^2 + 10^2 + 200^2 + 30^2 + 120^2 + 5^2 (the right chart loses nothing).
    LightmapAsset a = TwoCharts({40, 10, 200, 30, 120, 5}, {7, 0, 0, 0, 0, 60});
    const double left = 1600 + 100 + 40000 + 900 + 14400 + 25, right = 49 + 3600;
    EXPECT_NEAR(DroppedShare(a, PickChartChannels(a)), 125.0 / (left + right), 1e-9);
    // A channel's scale weighs its light: channel 1 four times stronger outranks channel 3.
    a.channels[1].scale = 16.0f;
    EXPECT_EQ(PickChartChannels(a)[0], (ChartChannels{0, 2, 4, 1}));
}

TEST(LightmapPack, ACutAssetPacksToNothingRatherThanReadingPastItsTexels) {
    LightmapAsset a = TwoCharts({40, 10, 200, 30, 120, 5}, {7, 0, 0, 0, 0, 60});
    a.texels.resize(a.planeSize() * 3);
    const std::vector<ChartChannels> picks = PickChartChannels(a);
    EXPECT_EQ(picks[0], (ChartChannels{}));
    const std::vector<std::uint8_t> rgba = PackAtlas(a, picks);
    EXPECT_EQ(std::count(rgba.begin(), rgba.end(), 0), static_cast<long>(rgba.size()));
    EXPECT_EQ(DroppedShare(a, picks), 0.0);
}

TEST(LightmapPack, TheGamesPackedAssetHoldsTheSameAtlasWithoutItsPlanes) {
    const LightmapAsset raw = TwoCharts({40, 10, 200, 30, 120, 5}, {7, 0, 0, 0, 0, 60});
    const std::vector<ChartChannels> picks = PickChartChannels(raw);
    const std::shared_ptr<const LightmapAsset> packed = baked_light::Pack(raw);
    EXPECT_TRUE(packed->texels.empty());
    EXPECT_EQ(packed->chartPicks, picks);
    EXPECT_EQ(packed->packedAtlas, PackAtlas(raw, picks));
    EXPECT_EQ(packed->charts.size(), raw.charts.size());
    // Packing again (an asset already packed) keeps what it holds.
    EXPECT_EQ(baked_light::Pack(*packed)->packedAtlas, packed->packedAtlas);
}

}  // namespace
}  // namespace lh::lightmap
