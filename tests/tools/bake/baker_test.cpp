// The bake on a small two-room house: a wall keeps each room's lamp to itself, a table shadows
// the floor under it, and the same world always gives the same bytes.
#include <gtest/gtest.h>

#include "engine/core/light.h"
#include "engine/render/light_probes.h"
#include "tests/engine/render/lightmap_lookup.h"
#include "tools/bake/baker.h"

namespace lh::bake {
namespace {

constexpr int kAxisUp = 2;  // +Y

class TwoRooms : public ::testing::Test {
protected:
    void SetUp() override {
        // 8 x 4 m, 2.5 m high, a solid wall at x = 0; room A to the west, B to the east.
        floor_ = &Box("Floor", {0, -0.05f, 0}, {8, 0.1f, 4});
        Box("Ceiling", {0, 2.55f, 0}, {8, 0.1f, 4});
        Box("WestWall", {-4.05f, 1.25f, 0}, {0.1f, 2.5f, 4});
        Box("EastWall", {4.05f, 1.25f, 0}, {0.1f, 2.5f, 4});
        Box("NorthWall", {0, 1.25f, 2.05f}, {8, 2.5f, 0.1f});
        Box("SouthWall", {0, 1.25f, -2.05f}, {8, 2.5f, 0.1f});
        Box("MiddleWall", {0, 1.25f, 0}, {0.12f, 2.5f, 4});
        Box("Table", {-2, 0.75f, 0}, {1.0f, 0.05f, 1.0f});
        Lamp({-2, 2.2f, 0}, 1);
        Lamp({2, 2.2f, 0}, 2);
        settings_.texelsPerMetre = 4;
        settings_.shadowRays = 4;
        settings_.bounceRays = 16;
        settings_.probeRays = 32;
        settings_.probeSpacing = 1.0f;
    }
    MeshRenderer& Box(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = world_.CreateObject(name);
        o.SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetShape(MeshShape::kBox, size);
        MeshMaterial m;
        m.baseColour = {0.8f, 0.8f, 0.8f, 1};
        r.SetMaterial(m);
        r.SetStatic(true);
        return r;
    }
    void Lamp(Vec3 at, int channel) {
        GameObject& o = world_.CreateObject("Lamp");
        o.SetPosition(at);
        o.AddComponentWith<Light>([&](Light& l) {
            l.range = 6;
            l.channel = channel;
        });
    }
    LightmapAsset Bake(int threads) {
        settings_.threads = threads;
        LightmapAsset a;
        std::string error;
        EXPECT_TRUE(bake::Bake(world_, {"ambient", "west", "east"}, settings_, &a, nullptr, &error))
            << error;
        return a;
    }
    float FloorLight(const LightmapAsset& a, glm::vec3 at, int channel) {
        return test::LightmapAt(a, world_, *floor_, at, kAxisUp, channel);
    }

    World world_;
    MeshRenderer* floor_ = nullptr;
    BakeSettings settings_;
};

TEST_F(TwoRooms, EachLampLightsItsOwnRoomOnlyAndTheTableShadowsTheFloor) {
    const LightmapAsset a = Bake(2);
    ASSERT_EQ(a.channels.size(), 3u);
    EXPECT_EQ(a.inputHash, baked_light::InputHash(world_, settings_.texelsPerMetre));
    for (float x : {0.5f, 1.5f, 3.0f}) {
        EXPECT_GT(FloorLight(a, {x, 0, 1.0f}, 2), 0.0f) << x;
        EXPECT_EQ(FloorLight(a, {x, 0, 1.0f}, 1), 0.0f) << "west light east of the wall at " << x;
        EXPECT_GT(FloorLight(a, {-x, 0, 1.0f}, 1), 0.0f) << x;
        EXPECT_EQ(FloorLight(a, {-x, 0, 1.0f}, 2), 0.0f) << "east light west of the wall at " << -x;
    }
    const float under = FloorLight(a, {-2, 0, 0}, 1), beside = FloorLight(a, {-2, 0, 1.2f}, 1);
    EXPECT_LT(under, 0.8f * beside);
    // The ambient's occlusion: open floor sees more of the room than floor in a corner.
    EXPECT_GT(FloorLight(a, {-2, 0, 1.2f}, 0), FloorLight(a, {-3.9f, 0, 1.9f}, 0));

    // Probes: the east room's probes see no west light, and the lamps light them from above.
    glm::vec4 sh[3];
    ASSERT_TRUE(SampleProbes(a.probes, 3, {2.5f, 1.0f, 0.5f}, 0, sh));
    EXPECT_EQ(sh[1], glm::vec4(0.0f));
    EXPECT_GT(sh[2].x, 0.0f);
    // More light on the face turned to the lamp than on the one turned away.
    const glm::vec3 toLamp = glm::normalize(glm::vec3(2, 2.2f, 0) - glm::vec3(2.5f, 1.0f, 0.5f));
    EXPECT_GT(sh[2].x + glm::dot(glm::vec3(sh[2].y, sh[2].z, sh[2].w), toLamp),
              sh[2].x - glm::dot(glm::vec3(sh[2].y, sh[2].z, sh[2].w), toLamp));
}

TEST_F(TwoRooms, AttachedMeshesNameTheChannelsTheirChartsKeepInThePackedAtlas) {
    auto a = std::make_shared<const LightmapAsset>(Bake(2));
    MeshRenderer* west = world_.Find("WestWall")->GetComponent<MeshRenderer>();
    std::string error;
    ASSERT_TRUE(baked_light::Attach(world_, a, settings_.texelsPerMetre, &error)) << error;
    for (MeshRenderer* r : baked_light::LitStaticRenderers(world_))
        EXPECT_EQ(r->mesh()->lightmapChannels.size(), r->mesh()->positions.size())
            << r->gameObject().name();
    // The west room's wall is lit by the west lamp (channel 1) and never names the east one.
    bool west1 = false;
    for (const glm::u8vec4& c : west->mesh()->lightmapChannels) {
        EXPECT_EQ(c.x, 0);
        EXPECT_TRUE(c.y != 2 && c.z != 2 && c.w != 2);
        west1 = west1 || c.y == 1;
    }
    EXPECT_TRUE(west1);
}

TEST_F(TwoRooms, TheSameWorldBakesTheSameBytesOnAnyNumberOfThreads) {
    EXPECT_EQ(SerializeLightmap(Bake(1)), SerializeLightmap(Bake(3)));
}

TEST_F(TwoRooms, ALampInAChannelWithoutANameIsRefused) {
    Lamp({-1, 2, 0}, 5);
    LightmapAsset a;
    std::string error;
    EXPECT_FALSE(bake::Bake(world_, {"ambient", "west", "east"}, settings_, &a, nullptr, &error));
    EXPECT_NE(error.find("channel 5"), std::string::npos) << error;
}

}  // namespace
}  // namespace lh::bake
