// Probe light between probes: a blend of the eight round the point, leaving out probes inside
// solids and those of other rooms.
#include <gtest/gtest.h>

#include "engine/render/light_probes.h"

namespace lh {
namespace {

// 2 x 2 x 2 probes a metre apart, one channel; probe i holds a = i.
ProbeGrid Cube() {
    ProbeGrid g;
    g.dims = {2, 2, 2};
    g.spacing = 1;
    g.cells.assign(8, 1);
    for (int i = 0; i < 8; ++i) g.sh.push_back(glm::vec4(static_cast<float>(i), 0, 0, 0));
    return g;
}

TEST(LightProbes, BlendsTheEightProbesRoundThePoint) {
    const ProbeGrid g = Cube();
    glm::vec4 out;
    ASSERT_TRUE(SampleProbes(g, 1, {0, 0, 0}, 0, &out));
    EXPECT_NEAR(out.x, 0.0f, 1e-3f);
    ASSERT_TRUE(SampleProbes(g, 1, {1, 1, 1}, 0, &out));
    EXPECT_NEAR(out.x, 7.0f, 1e-3f);
    ASSERT_TRUE(SampleProbes(g, 1, {0.5f, 0.5f, 0.5f}, 0, &out));
    EXPECT_NEAR(out.x, 3.5f, 1e-3f);
    ASSERT_TRUE(SampleProbes(g, 1, {5, -3, 0}, 0, &out));  // outside: the nearest face
    EXPECT_NEAR(out.x, 1.0f, 1e-3f);
}

TEST(LightProbes, LeavesOutProbesInSolidsAndInOtherRooms) {
    ProbeGrid g = Cube();
    g.cells[7] = 0;  // inside a wall
    g.cells[6] = 2;  // another room
    glm::vec4 out;
    ASSERT_TRUE(SampleProbes(g, 1, {1, 1, 1}, 1, &out));
    // Room 1's probes round it, the nearest counting most: 3 and 5 a metre off, 0 the farthest.
    EXPECT_NEAR(out.x, 3.0f, 0.05f);
    ASSERT_TRUE(SampleProbes(g, 1, {1, 1, 1}, 2, &out));
    EXPECT_NEAR(out.x, 6.0f, 1e-3f);
    EXPECT_FALSE(SampleProbes(g, 1, {1, 1, 1}, 4, &out));  // no probe of room 3
    EXPECT_EQ(out, glm::vec4(0.0f));
    g.sh.pop_back();  // data that does not fit the grid
    EXPECT_FALSE(SampleProbes(g, 1, {0, 0, 0}, 0, &out));
}

}  // namespace
}  // namespace lh
