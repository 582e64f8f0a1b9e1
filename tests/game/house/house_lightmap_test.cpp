// The house's baked light as the levels load it: the build's bake is of the house as it
// stands, each level lights from it, it keeps furniture's shadows, and a missing, damaged or
// out-of-date bake leaves the level lit in real time with one log line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/baked_lighting.h"
#include "engine/render/render_system.h"
#include "game/household/switch_light_handler.h"
#include "game/player/player_controller.h"
#include "game/house/house.h"
#include "game/house/house_light_channels.h"
#include "game/house/house_lighting.h"
#include "game/scenes/player_rig.h"
#include "tests/engine/render/lightmap_lookup.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

constexpr int kAxisUp = 2;

std::shared_ptr<LightmapAsset> BuildsBake() {
    auto asset = std::make_shared<LightmapAsset>();
    std::string error;
    EXPECT_TRUE(baked_light::LoadFile(HouseLightmapPath(), asset.get(), &error)) << error;
    return asset;
}

// Lamp light (every lamp group, as baked) on the top of the floor at x, z.
float FloorLight(const LightmapAsset& a, World& w, float x, float z) {
    for (MeshRenderer* r : baked_light::LitStaticRenderers(w)) {
        const Mat4 m = r->gameObject().localToWorld();
        const Vec3 top = Vec3(m * Vec4(r->localBounds().max, 1.0f));
        const Vec3 lo = Vec3(m * Vec4(r->localBounds().min, 1.0f));
        if (std::abs(top.y) > 0.02f || x < std::min(lo.x, top.x) || x > std::max(lo.x, top.x) ||
            z < std::min(lo.z, top.z) || z > std::max(lo.z, top.z))
            continue;
        float sum = 0;
        for (int c = 1; c < static_cast<int>(a.channels.size()); ++c)
            sum += test::LightmapAt(a, w, *r, {x, top.y, z}, kAxisUp, c);
        return sum;
    }
    ADD_FAILURE() << "no floor at " << x << ", " << z;
    return 0;
}

TEST(HouseLightmap, TheBuildsBakeIsOfTheHouseAsItStands) {
    World world;
    BuildHouse(world);
    const std::shared_ptr<LightmapAsset> bake = BuildsBake();
    // A house changed without a new bake: the build bakes it again (tools/bake) on its next run.
    EXPECT_EQ(bake->inputHash, baked_light::InputHash(world, house::kLightmapTexelsPerMetre));
    EXPECT_EQ(bake->channels.size(), static_cast<std::size_t>(house::kLightChannelCount));
    for (int c = 0; c < house::kLightChannelCount; ++c)
        EXPECT_EQ(bake->channels[c].name, house::LightChannelName(c));
}

TEST(HouseLightmap, TheFloorUnderTheKitchenTableLiesInItsShadow) {
    World world;
    BuildHouse(world);
    const std::shared_ptr<LightmapAsset> bake = BuildsBake();
    const float under = FloorLight(*bake, world, 1.9f, 0.85f);
    const float beside = FloorLight(*bake, world, 0.9f, 0.85f);
    ::testing::Test::RecordProperty("under_table", std::to_string(under));
    ::testing::Test::RecordProperty("beside_table", std::to_string(beside));
    EXPECT_LE(under, 0.8f * beside);
}

class HouseLightmapLevels : public test::SceneTest {};

TEST_F(HouseLightmapLevels, EveryLevelLightsFromTheBake) {
    for (int level = 1; level <= 3; ++level) {
        Log::Capture log;
        Load(level);
        EXPECT_NE(world.Find("BakedLighting"), nullptr) << level;
        EXPECT_FALSE(log.Contains("Lightmap:")) << level;
    }
}

// The probe light the frame gives the draw items round `at` (sum of red, green and blue).
float ProbeLightNear(World& world, Vec3 at, int* items) {
    FrameData frame;
    world.GetOrAddSystem<RenderSystem>().BuildFrame(world, frame, 640, 360);
    float sum = 0;
    *items = 0;
    for (const DrawItem& item : frame.items) {
        if (item.baked != BakedLight::kProbes || glm::distance(item.boundsCentre, at) > 0.2f)
            continue;
        sum += item.probeSh[0].x + item.probeSh[1].x + item.probeSh[2].x;
        ++*items;
    }
    return sum;
}

TEST_F(HouseLightmapLevels, TheBottleOnTheIslandDarkensWithTheKitchenLight) {
    Load(1);
    const Vec3 bottle = Find("MilkBottle").position();
    int items = 0;
    const float on = ProbeLightNear(world, bottle, &items);
    EXPECT_GT(items, 0);
    Find("KitchenLightSwitch").GetComponent<SwitchLightHandler>()->SwitchLights();
    Run(1);
    const float off = ProbeLightNear(world, bottle, &items);
    EXPECT_GT(on, 0.0f);
    EXPECT_LT(off, 0.3f * on);
}

// Brightest colour of the unlit (glowing) draw items whose bounds hold `at`.
float GlowNear(World& world, Vec3 at) {
    FrameData frame;
    world.GetOrAddSystem<RenderSystem>().BuildFrame(world, frame, 640, 360);
    float glow = -1;
    for (const DrawItem& item : frame.items)
        if (item.material.unlit && glm::distance(item.boundsCentre, at) < item.boundsRadius + 0.05f)
            glow = std::max(glow, item.material.baseColour.r);
    return glow;
}

TEST_F(HouseLightmapLevels, TheKitchenShadeGoesDarkWithItsSwitchAndTheOthersStayLit) {
    Load(1);
    Find("KitchenDoor").SetActive(false);
    // From the hall's north end both pendants are in view, the kitchen's through its door.
    PlayerController& player = *PlayerController::instance;
    player.TeleportTo({1.8f, player_rig::kStandingPivot, 10.4f}, 180);
    player.AimAt({1.8f, 2.3f, 1.2f});
    Run(2);
    const Vec3 kitchenShade{1.8f, 2.3f, 1.2f}, hallShade{1.8f, 2.4f, 8.6f};
    const float kitchenOn = GlowNear(world, kitchenShade), hallOn = GlowNear(world, hallShade);
    ASSERT_GT(kitchenOn, 0.0f);
    ASSERT_GT(hallOn, 0.0f);
    Find("KitchenLightSwitch").GetComponent<SwitchLightHandler>()->SwitchLights();
    Run(1);
    EXPECT_LT(GlowNear(world, kitchenShade), 0.2f * kitchenOn);
    EXPECT_EQ(GlowNear(world, hallShade), hallOn);
}

TEST_F(HouseLightmapLevels, AMissingDamagedOrStaleBakeLeavesRealTimeLight) {
    const std::string good = HouseLightmapPath();
    std::vector<char> bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 100u);
    const std::string cut = ::testing::TempDir() + "house_cut.lhlm";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size() / 2));
    struct Case {
        std::string file, logged;
    };
    const Case cases[] = {{::testing::TempDir() + "no_such.lhlm", "cannot open"},
                          {cut, "body length does not match"}};
    for (const Case& c : cases) {
        setenv("LH_LIGHTMAP", c.file.c_str(), 1);
        Log::Capture log;
        Load(1);
        EXPECT_EQ(world.Find("BakedLighting"), nullptr) << c.file;
        EXPECT_EQ(log.Count("Lightmap:"), 1) << c.file;
        EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_TRUE(log.Contains("lit in real time")) << c.file;
    }
    unsetenv("LH_LIGHTMAP");
    std::filesystem::remove(cut);

    // A house moved since the bake: refused before any mesh is touched.
    World moved;
    BuildHouse(moved);
    moved.Find("KitchenTable")->SetPosition({1.5f, 0.74f, 0.85f});
    std::string error;
    EXPECT_FALSE(baked_light::Attach(moved, BuildsBake(), house::kLightmapTexelsPerMetre, &error));
    EXPECT_NE(error.find("bake it again"), std::string::npos) << error;
    for (MeshRenderer* r : baked_light::LitStaticRenderers(moved))
        EXPECT_TRUE(r->mesh()->uv2.empty());
    EXPECT_EQ(moved.Find("BakedLighting"), nullptr);
}

}  // namespace
}  // namespace lh
