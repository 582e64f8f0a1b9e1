// The lightmap file: what is written is read back the same; anything cut, altered or of
// another version is refused whole with a reason.
#include <gtest/gtest.h>

#include "engine/render/lightmap_asset.h"
#include "tests/engine/render/alloc_counter.h"

namespace lh {
namespace {

// Builds the small, consistent asset the tests start from. Its parts have to agree: chartsPerMesh
// adds up to the two charts, both charts lie inside 8 x 4 (the second spans x 4 to 8 and y 0 to
// 3), and 2 x 1 x 2 probes need four cells. The refusal tests each break one such agreement, so a
// change here can alter what they prove.
LightmapAsset Sample() {
    LightmapAsset a;
    a.inputHash = 0x1234567890abcdefull;
    a.bakeRevision = 7;
    a.width = 8;
    a.height = 4;
    a.channels = {{"ambient", 0, 1}, {"kitchen", 2.5f, 0.75f}};
    a.chartsPerMesh = {1, 1};
    a.charts = {{0, 0, 4, 4}, {4, 0, 4, 3}};
    // One plane of texels for each of the two channels, stored one after the other. The cast below
    // wraps at 256 (texel 7 gets 259 - 256 = 3), so neighbours differ and a shifted read would
    // show.
    a.texels.resize(a.planeSize() * 2);
    for (std::size_t i = 0; i < a.texels.size(); ++i)
        a.texels[i] = static_cast<std::uint8_t>(i * 37);
    a.probes.origin = {-1, 0, 2};
    a.probes.spacing = 0.5f;
    a.probes.dims = {2, 1, 2};
    a.probes.cells = {1, 0, 2, 3};
    // Eight entries: four probes times two channels.
    for (int i = 0; i < 8; ++i) a.probes.sh.push_back(glm::vec4(0.25f * i, -0.5f, 0.125f, 1));
    return a;
}

TEST(LightmapAsset, RoundTripsEveryField) {
    const LightmapAsset a = Sample();
    const std::vector<std::uint8_t> bytes = SerializeLightmap(a);
    LightmapAsset b;
    std::string error;
    ASSERT_TRUE(ParseLightmap(bytes, &b, &error)) << error;
    EXPECT_EQ(b.inputHash, a.inputHash);
    EXPECT_EQ(b.bakeRevision, 7u);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    ASSERT_EQ(b.channels.size(), 2u);
    EXPECT_EQ(b.channels[1].name, "kitchen");
    EXPECT_EQ(b.channels[1].bakedWeight, 2.5f);
    EXPECT_EQ(b.channels[1].scale, 0.75f);
    EXPECT_EQ(b.chartsPerMesh, a.chartsPerMesh);
    EXPECT_EQ(b.charts, a.charts);
    EXPECT_EQ(b.texels, a.texels);
    EXPECT_EQ(b.probes.origin, a.probes.origin);
    EXPECT_EQ(b.probes.dims, a.probes.dims);
    EXPECT_EQ(b.probes.cells, a.probes.cells);
    EXPECT_EQ(b.probes.sh, a.probes.sh);  // these values are exact in half floats
    std::uint64_t hash = 0;
    std::uint32_t revision = 0;
    // The hash and revision can also be had from the bytes alone, without a parsed asset.
    EXPECT_TRUE(PeekLightmapHash(bytes, &hash, &revision));
    EXPECT_EQ(hash, a.inputHash);
    EXPECT_EQ(revision, 7u);
}

TEST(LightmapAsset, RefusesACutOrAlteredFile) {
    const std::vector<std::uint8_t> bytes = SerializeLightmap(Sample());
    LightmapAsset out;
    // Cuts at every third length from the empty file up; n stays below the full size, so the whole
    // file is not among them.
    for (std::size_t n = 0; n < bytes.size(); n += 3) {
        std::string error;
        EXPECT_FALSE(
            ParseLightmap({bytes.begin(), bytes.begin() + static_cast<long>(n)}, &out, &error))
            << n;
        EXPECT_FALSE(error.empty());
    }
    // XOR with a non-zero value changes the byte whatever it held. The twelve bytes skipped are
    // the 8-byte hash followed by the 4-byte revision.
    for (std::size_t i = 4; i < bytes.size(); ++i) {
        if (i >= 8 && i < 20) continue;  // the input hash and bake revision: any value will do
        std::vector<std::uint8_t> bad = bytes;
        bad[i] ^= 0x5a;
        std::string error;
        EXPECT_FALSE(ParseLightmap(bad, &out, &error)) << "byte " << i;
    }
}

TEST(LightmapAsset, RefusesBodiesThatDoNotAddUp) {
    struct Case {
        const char* what;
        void (*spoil)(LightmapAsset&);
    };
    // The spoiled numbers: x 6 plus width 4 ends at 10 on an atlas 8 wide; {1, 2} calls for three
    // charts where two exist; a depth of 3 calls for six probes where four are held.
    const Case cases[] = {
        {"a chart off the atlas", [](LightmapAsset& a) { a.charts[1].x = 6; }},
        {"charts not matching their meshes",
         [](LightmapAsset& a) {
             a.chartsPerMesh = {1, 2};
         }},
        {"no channels", [](LightmapAsset& a) { a.channels.clear(); }},
        {"a negative scale", [](LightmapAsset& a) { a.channels[1].scale = -1; }},
        {"a probe grid bigger than its data", [](LightmapAsset& a) { a.probes.dims.z = 3; }},
        {"a probe that is not finite", [](LightmapAsset& a) { a.probes.sh[2].y = INFINITY; }},
    };
    for (const Case& c : cases) {
        LightmapAsset a = Sample();
        // Spoiled before it is serialized, so the bytes are just as the writer left them and the
        // refusal has to come from the values themselves.
        c.spoil(a);
        LightmapAsset out;
        std::string error;
        EXPECT_FALSE(ParseLightmap(SerializeLightmap(a), &out, &error)) << c.what;
    }
}

TEST(LightmapAsset, ADamagedSizeIsRefusedBeforeItsMemoryIsTaken) {
    // A body that declares more texels or probes than it holds is refused without first
    // reserving what they would need (for the largest probe grid, gigabytes).
    struct Case {
        const char* what;
        void (*spoil)(LightmapAsset&);
        const char* error;
        std::size_t largest;  // allocation allowed, bytes
    };
    const Case cases[] = {
        {"a 2048 x 2048 atlas of two channels holding one",
         [](LightmapAsset& a) {
             // The sides must be set first, since planeSize() follows them. One plane is then 4
             // MiB where two channels need 8 MiB, and the strict limit below fails a parser that
             // reserves all 8.
             a.width = a.height = kMaxLightmapSide;
             a.texels.assign(a.planeSize(), 9);
         },
         "texels cut short", std::size_t{kMaxLightmapSide} * kMaxLightmapSide * 2},
        {"a probe grid of 256 x 256 x 256 holding four probes",
         [](LightmapAsset& a) { a.probes.dims = {256, 256, 256}; }, "probes cut short",
         64 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightmapAsset a = Sample();
        c.spoil(a);
        // Serialized before counting starts, so that only the parser's own allocations are
        // measured.
        const std::vector<std::uint8_t> file = SerializeLightmap(a);
        LightmapAsset out;
        std::string error;
        test::StartCountingAllocations();
        const bool read = ParseLightmap(file, &out, &error);
        // Stopped before the checks, which may allocate too.
        test::StopCountingAllocations();
        EXPECT_FALSE(read);
        // The exact message shows that the size check refused the file, not some other one.
        EXPECT_EQ(error, c.error);
        EXPECT_LT(test::LargestCountedAllocation(), c.largest);
    }
}

}  // namespace
}  // namespace lh
