// RenderSystem with a real Renderer: GPU meshes and textures made on first draw and shared, and
// the picture shows each renderer where the world puts it. Skips without a display; scripts/test
// runs it under xvfb-run.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/view_math.h"
#include "tests/engine/render/gl_fixture.h"

namespace lh {
namespace {

// Gives each test a world with one camera, looking along +Z from z = -4, and a render system that
// has no renderer until the test hands it one. Tests add boxes, call Draw, then look at the
// frame's items or at the pixels.
class RenderSystemGl : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the renderer is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        renderer_.SetRenderScale(1.0f);
        GameObject& cam = world_.CreateObject("Camera");
        cam.SetPosition({0, 1, -4});
        // Black background, so a spot with nothing drawn reads as zero in all three channels.
        cam.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The world is a member and outlives TearDown, so its render system must let go of the
        // renderer before the base fixture tears down.
        rs_.SetRenderer(nullptr);
        GlFixture::TearDown();
    }

    // Adds a box 1 m wide, 2 m tall and 1 m deep centred on pos; at y = 1 it stands on the ground
    // plane.
    MeshRenderer& Box(const char* name, Vec3 pos, Vec4 colour, bool isStatic,
                      const std::string& texture = {}) {
        GameObject& o = world_.CreateObject(name);
        o.SetPosition(pos);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetShape(MeshShape::kBox, {1, 2, 1});
        MeshMaterial m;
        m.baseColour = colour;
        m.unlit = true;  // the picture shows the base colour exactly
        m.texturePath = texture;
        r.SetMaterial(m);
        r.SetStatic(isStatic);
        return r;
    }

    // Mean colour around the pixel where `world` lands, from the frame just drawn.
    glm::vec3 ColourAt(Vec3 world) {
        RgbaImage img;
        EXPECT_TRUE(renderer_.ReadPixels(&img.rgba, &img.w, &img.h));
        const glm::vec3 ndc = view_math::WorldToNdc(rs_.viewProjection(), world);
        // Clip space runs from -1 to 1 with Y up, while image rows count down from the top, hence
        // the flipped sign: y = 1 lands on row 0 and y = 0 on the middle row.
        return img.Mean(static_cast<int>((ndc.x * 0.5f + 0.5f) * img.w),
                        static_cast<int>((0.5f - ndc.y * 0.5f) * img.h), 4);
    }

    // Builds at the window's drawable size, so the projection matches the picture that ColourAt
    // reads back.
    void Draw() {
        int w = 0, h = 0;
        window_.DrawableSize(&w, &h);
        rs_.BuildFrame(world_, frame_, w, h);
        renderer_.Render(frame_);
    }

    World world_;
    // Bound to a system owned by world_, so world_ must stay declared above it.
    RenderSystem& rs_ = world_.GetOrAddSystem<RenderSystem>();
    FrameData frame_;
};

TEST_F(RenderSystemGl, MeshesAreMadeOnFirstDrawSharedAndDrawnInPlace) {
    Box("Red", {-1.5f, 1, 0}, {1, 0, 0, 1}, false);
    Box("Blue", {0, 1, 0}, {0, 0, 1, 1}, true);
    Box("Green", {1.5f, 1, 0}, {0, 1, 0, 1}, false);

    rs_.BuildFrame(world_, frame_, kWidth, kHeight);
    for (const DrawItem& item : frame_.items) EXPECT_EQ(item.mesh, kNoMesh);  // no renderer yet

    rs_.SetRenderer(&renderer_);
    Draw();
    ASSERT_EQ(frame_.items.size(), 3u);
    // The two dynamic boxes come first and the static batch last, whatever the order they were
    // created in.
    EXPECT_NE(frame_.items[0].mesh, kNoMesh);
    EXPECT_EQ(frame_.items[0].mesh, frame_.items[1].mesh);  // one mesh per shape
    EXPECT_NE(frame_.items[2].mesh, kNoMesh);               // the static batch
    EXPECT_NE(frame_.items[2].mesh, frame_.items[0].mesh);

    struct Case {
        Vec3 where;
        glm::vec3 colour;
    };
    // The first three points lie on the faces towards the camera, at z = -0.5. The last is above
    // the boxes, whose tops are at y = 2, and must show the background.
    for (const Case& c : {Case{{-1.5f, 1, -0.5f}, {1, 0, 0}}, Case{{0, 1, -0.5f}, {0, 0, 1}},
                          Case{{1.5f, 1, -0.5f}, {0, 1, 0}}, Case{{0, 2.8f, 0}, {0, 0, 0}}}) {
        const glm::vec3 got = ColourAt(c.where);
        EXPECT_NEAR(got.r, c.colour.r, 0.1f) << c.where.x << "," << c.where.y;
        EXPECT_NEAR(got.g, c.colour.g, 0.1f) << c.where.x << "," << c.where.y;
        EXPECT_NEAR(got.b, c.colour.b, 0.1f) << c.where.x << "," << c.where.y;
    }

    // Freed GPU objects are made again on the next draw.
    rs_.ReleaseGpu();
    // The static batch must come back too, although nothing in the static set has changed.
    Draw();
    EXPECT_NE(frame_.items[0].mesh, kNoMesh);
    EXPECT_NE(frame_.items[2].mesh, kNoMesh);
    EXPECT_NEAR(ColourAt({0, 1, -0.5f}).b, 1.0f, 0.1f);
}

TEST_F(RenderSystemGl, TexturePathsLoadOnceAndABadPathDrawsUntextured) {
    const std::string png =
        (std::filesystem::temp_directory_path() / "lh_render_system_white.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // Yellow on a white base colour: the missing blue can only come from the texture, which
        // tells a textured box from an untextured one.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
        SDL_FreeSurface(s);
    }
    Box("A", {-1.5f, 1, 0}, {1, 1, 1, 1}, false, png);
    Box("B", {1.5f, 1, 0}, {1, 1, 1, 1}, false, png);
    Box("Broken", {0, 1, 0}, {1, 1, 1, 1}, false, "/nonexistent/missing.png");
    rs_.SetRenderer(&renderer_);
    Draw();
    // A second draw meets paths that were already tried, the good one and the missing one.
    Draw();
    ASSERT_EQ(frame_.items.size(), 3u);
    EXPECT_NE(frame_.items[0].material.texture, kNoTexture);
    // Same path, same id: the two boxes share one texture.
    EXPECT_EQ(frame_.items[0].material.texture, frame_.items[1].material.texture);
    EXPECT_EQ(frame_.items[2].material.texture, kNoTexture);
    const glm::vec3 yellow = ColourAt({-1.5f, 1, -0.5f});
    EXPECT_GT(yellow.g, 0.9f);
    EXPECT_LT(yellow.b, 0.1f);
    EXPECT_GT(ColourAt({0, 1, -0.5f}).b, 0.9f);  // untextured white
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace lh
