#include "engine/render/light_culler.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace lh {
namespace {

LightData Point(glm::vec3 at, float range, float intensity = 1.0f) {
    LightData l;
    l.position = at;
    l.range = range;
    l.intensity = intensity;
    return l;
}

std::vector<int> Picked(const std::vector<LightData>& lights, glm::vec3 centre, float radius,
                        std::uint64_t cells = 0) {
    LightCuller::Selection sel;
    const int n = LightCuller::Select(lights, centre, radius, sel, cells);
    std::vector<int> out(sel.begin(), sel.begin() + n);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LightCuller, ALampLightsOnlyTheRoomsItStandsIn) {
    // Rooms as bits: lamp 0 in room 1, lamp 1 in room 2, lamp 2 in no known room. All reach.
    std::vector<LightData> lights = {Point({0, 0, 0}, 4.0f), Point({1, 0, 0}, 4.0f),
                                     Point({2, 0, 0}, 4.0f)};
    lights[0].cells = 0b01;
    lights[1].cells = 0b10;
    EXPECT_EQ(Picked(lights, {0.5f, 0, 0}, 0.5f, 0b01), (std::vector<int>{0, 2}));
    EXPECT_EQ(Picked(lights, {0.5f, 0, 0}, 0.5f, 0b10), (std::vector<int>{1, 2}));
    EXPECT_EQ(Picked(lights, {0.5f, 0, 0}, 0.5f, 0b11), (std::vector<int>{0, 1, 2}))
        << "an item in both rooms";
    EXPECT_EQ(Picked(lights, {0.5f, 0, 0}, 0.5f, 0), (std::vector<int>{0, 1, 2}))
        << "an item in no known room";
}

TEST(LightCuller, KeepsOnlyLightsWhoseRangeReachesTheObject) {
    const std::vector<LightData> lights = {
        Point({0, 0, 0}, 2.0f),        // 0: object 1.5 m away: in
        Point({5, 0, 0}, 2.0f),        // 1: 3.5 m beyond the sphere: out
        Point({3.2f, 0, 0}, 2.0f),     // 2: 1.2 m past the sphere's edge (radius 0.5): in
        Point({0, 0, 0}, 2.0f, 0.0f),  // 3: switched off
        Point({4.1f, 0, 0}, 2.0f),     // 4: 2.1 m past the edge: out
    };
    EXPECT_EQ(Picked(lights, {1.5f, 0, 0}, 0.5f), (std::vector<int>{0, 2}));
    // A bigger object reaches light 4 too.
    EXPECT_EQ(Picked(lights, {1.5f, 0, 0}, 1.0f), (std::vector<int>{0, 2, 4}));
    LightData black = Point({1.5f, 0, 0}, 5.0f);
    black.colour = glm::vec3(0.0f);
    EXPECT_TRUE(Picked({black}, {1.5f, 0, 0}, 0.5f).empty());
}

TEST(LightCuller, SpotsReachOnlyWhatTheirConeCovers) {
    LightData spot = Point({0, 3, 0}, 10.0f);
    spot.type = LightType::kSpot;
    spot.direction = {0, -1, 0};
    spot.spotAngle = 60.0f;  // 30 degrees either side of straight down
    const struct {
        glm::vec3 centre;
        float radius;
        bool lit;
    } cases[] = {
        {{0, 0, 0}, 0.2f, true},   // right below
        {{1, 0, 0}, 0.2f, true},   // 18 degrees off the axis
        {{3, 0, 0}, 0.2f, false},  // 45 degrees off
        {{3, 0, 0}, 1.5f, true},   // ...but big enough to poke into the cone
        {{0, 6, 0}, 0.5f, false},  // behind the lamp
        {{0, 3, 0}, 0.5f, true},   // around the lamp itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.radius);
        EXPECT_EQ(Picked({spot}, c.centre, c.radius).size(), c.lit ? 1u : 0u);
    }
}

TEST(LightCuller, SixteenLightsInRangeKeepTheEightStrongest) {
    std::vector<LightData> lights;
    for (int i = 0; i < 16; ++i) lights.push_back(Point({0.3f * i, 0, 0}, 20.0f));
    lights[15].intensity = 50.0f;  // far, but bright enough to matter most
    LightCuller::Selection sel;
    const int n = LightCuller::Select(lights, {0, 0, 0}, 0.1f, sel);
    ASSERT_EQ(n, kMaxLightsPerObject);
    EXPECT_EQ(sel[0], 15);
    std::vector<int> rest(sel.begin() + 1, sel.begin() + n);
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(LightCuller, FalloffIsOneAtTheLampAndZeroAtTheRange) {
    EXPECT_FLOAT_EQ(LightCuller::Falloff(0.0f, 4.0f), 1.0f);
    EXPECT_FLOAT_EQ(LightCuller::Falloff(4.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(LightCuller::Falloff(9.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(LightCuller::Falloff(1.0f, 0.0f), 0.0f);
    float previous = 2.0f;
    for (float d = 0.0f; d < 4.0f; d += 0.25f) {
        const float f = LightCuller::Falloff(d, 4.0f);
        EXPECT_LT(f, previous);
        previous = f;
    }
}

}  // namespace
}  // namespace lh
