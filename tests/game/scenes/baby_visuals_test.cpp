// The baby on screen: its colours follow the body material, a bad material name logs and falls
// back to the cute look, and under a display the drawn baby shows up in its onesie and skin
// colours. (Its particle views: tests/game/views.)
#include <string>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "game/baby/particle_effect.h"
#include "game/scenes/baby_visuals.h"
#include "game/views/baby_look_view.h"
#include "game/views/particle_effect_view.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/game/baby/baby_scene.h"

namespace lh {
namespace {

using test::BabyScene;

constexpr double kFrame = 1.0 / 60.0;

Vec3 ColourOf(const GameObject& baby, const char* part) {
    const GameObject* o = baby.FindChild(part);
    return Vec3(o->GetComponent<MeshRenderer>()->material().baseColour);
}

float Luminance(const Vec3& c) { return glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f)); }

struct VisualBaby : BabyScene {
    VisualBaby() : BabyScene(1) {
        AddBabyVisuals(world, *baby);
        world.Advance(kFrame);
    }
    int DrawnItems() {
        FrameData frame;
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        rs.BuildFrame(world, frame, 64, 64);
        return rs.stats().items;
    }
};

TEST(BabyVisuals, LookColoursFollowTheBodyMaterial) {
    VisualBaby scene;
    const Vec3 cuteSkin = ColourOf(*scene.baby, "Head");
    const Vec3 cuteOnesie = ColourOf(*scene.baby, "BodyMesh");
    const int cuteItems = scene.DrawnItems();
    EXPECT_TRUE(cuteSkin.r > cuteSkin.g && cuteSkin.g > cuteSkin.b);          // warm skin
    EXPECT_TRUE(cuteOnesie.r > cuteOnesie.b && cuteOnesie.b > cuteOnesie.g);  // soft pink
    EXPECT_GT(Luminance(cuteOnesie), 0.6f);

    scene.controller->ChangeBabyGirlTexture(1);
    scene.world.Advance(kFrame);
    const Vec3 angrySkin = ColourOf(*scene.baby, "Head");
    EXPECT_GT(angrySkin.r - angrySkin.g, cuteSkin.r - cuteSkin.g + 0.1f);  // reddened
    EXPECT_LT(Luminance(ColourOf(*scene.baby, "BodyMesh")), Luminance(cuteOnesie) - 0.2f);
    EXPECT_EQ(ColourOf(*scene.baby, "Hand"), angrySkin);  // every bare part together
    EXPECT_EQ(scene.DrawnItems(), cuteItems);

    scene.controller->ChangeBabyGirlTexture(2);
    scene.world.Advance(kFrame);
    const Vec3 scarySkin = ColourOf(*scene.baby, "Head");
    EXPECT_GT(scarySkin.g, scarySkin.r);  // grey-green
    EXPECT_LT(Luminance(ColourOf(*scene.baby, "BodyMesh")), 0.2f);
    EXPECT_EQ(scene.DrawnItems(), cuteItems + 4);  // the mask, its eye holes and slit

    scene.controller->ChangeBabyGirlTexture(0);
    scene.world.Advance(kFrame);
    EXPECT_EQ(ColourOf(*scene.baby, "Head"), cuteSkin);
    EXPECT_EQ(ColourOf(*scene.baby, "UpperLeg.R"), cuteOnesie);
}

TEST(BabyVisuals, UnknownBodyMaterialLogsOnceAndShowsTheCuteLook) {
    VisualBaby scene;
    const Vec3 cuteSkin = ColourOf(*scene.baby, "Head");
    scene.controller->ChangeBabyGirlTexture(1);
    scene.world.Advance(kFrame);
    Log::Capture log;
    scene.controller->babyMeshRenderer->material = "Plaid";
    scene.world.Advance(0.1);
    EXPECT_EQ(log.Count("Plaid"), 1);
    EXPECT_EQ(ColourOf(*scene.baby, "Head"), cuteSkin);
}

// Drawn for real: the baby fills its part of the picture with onesie pink and skin.
class BabyVisualsGl : public GlFixture {};

int BabyPinkPixels(const RgbaImage& img) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Vec3 c = img.At(x, y);
            if (c.r > 0.35f && c.r > c.g + 0.08f && c.b > c.g - 0.02f) ++n;
        }
    return n;
}

TEST_F(BabyVisualsGl, TheBabyIsDrawnInItsOnesieAndSkin) {
    if (IsSkipped() || HasFatalFailure()) return;
    renderer_.SetRenderScale(1.0f);
    BabyScene scene(1, {0, 0, 0});
    AddBabyVisuals(scene.world, *scene.baby);
    scene.level.camera->SetEnabled(false);  // this test's own camera frames the baby
    GameObject& cam = scene.world.CreateObject("Camera");
    cam.SetPositionAndRotation({0.35f, 0.45f, 0.9f}, LookRotation(Vec3(-0.35f, -0.25f, -0.9f)));
    cam.AddComponent<Camera>().clearColor = {0.1f, 0.1f, 0.12f, 1};
    GameObject& lamp = scene.world.CreateObject("Lamp");
    lamp.SetPosition({0.5f, 1.5f, 1.2f});
    lamp.AddComponent<Light>().intensity = 2.0f;
    scene.world.Advance(kFrame);

    RenderSystem& rs = scene.world.GetOrAddSystem<RenderSystem>();
    rs.SetRenderer(&renderer_);
    FrameData frame;
    frame.ambient = {0.35f, 0.35f, 0.38f};
    auto draw = [&] {
        rs.BuildFrame(scene.world, frame, kWidth, kHeight);
        renderer_.Render(frame);
        RgbaImage img;
        EXPECT_TRUE(renderer_.ReadPixels(&img.rgba, &img.w, &img.h));
        return BabyPinkPixels(img);
    };
    const int shown = draw();
    scene.baby->SetActive(false);
    const int hidden = draw();
    rs.SetRenderer(nullptr);
    EXPECT_GT(shown, kWidth * kHeight / 50);  // a good patch of the picture
    EXPECT_LT(hidden, shown / 20);
}

}  // namespace
}  // namespace lh
