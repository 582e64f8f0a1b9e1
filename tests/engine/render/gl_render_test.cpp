// Renders through a real GLES 3.0 context. Without a display (plain ctest on a headless box) the
// tests skip; scripts/test runs them under xvfb-run with Mesa.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "bench/render/demo_room.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/text_renderer.h"
#include "engine/render/view_math.h"
#include "tests/engine/render/gl_fixture.h"

namespace lh {
namespace {

// The weights add up to 1, so white gives 1 and pure green 0.7152. It works on the picture's
// stored values as they are, which is enough to compare one spot with another.
float Luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Gives an empty picture, with w = 0, when the file cannot be loaded; tests assert the width or
// the data size before they look at pixels.
RgbaImage LoadPng(const std::string& path) {
    RgbaImage img;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return img;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout
    // RgbaImage expects.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    img.w = s->w;
    img.h = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while
    // RgbaImage has no padding between rows.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<std::size_t>(y) * s->w * 4],
                    static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

// Joins the name, gtest's seed and SDL's millisecond clock, as in lh_demo_0_1532.png. Only a path
// is made, not a file; the callers write the file and remove it.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             std::to_string(SDL_GetTicks()) + ".png"))
        .string();
}

class GlRender : public GlFixture {
protected:
    // Renders `frame` and returns the screenshot as decoded from the PNG on disk.
    RgbaImage Shoot(const FrameData& frame, const std::string& name) {
        // The screenshot comes before the swap, since the back buffer's content is undefined
        // afterwards.
        renderer_.Render(frame);
        const std::string path = TempPath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return a picture.
        EXPECT_TRUE(renderer_.SaveScreenshot(path));
        window_.Swap();
        RgbaImage img = LoadPng(path);
        std::filesystem::remove(path);
        return img;
    }

    // Pixel position of a world point for the frame's camera.
    glm::ivec2 Project(const CameraData& cam, glm::vec3 world) const {
        // The cast keeps the aspect ratio at about 1.78; integer division would make it 1.
        const glm::mat4 vp = view_math::ViewProjection(cam, static_cast<float>(kWidth) / kHeight);
        const glm::vec3 ndc = view_math::WorldToNdc(vp, world);
        // Maps -1..1 to pixels and turns y over, since NDC y points up and picture rows count
        // down. NDC (0.5, 0.5) becomes x = 0.75 * 640 = 480 and y = 0.25 * 360 = 90.
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }
};

TEST_F(GlRender, DemoNurseryIsLitWarmByItsLampsAndRedByTheRedLight) {
    DemoRoom scene;
    ASSERT_TRUE(scene.Build(renderer_));
    FrameData frame;
    // Half a second of scene time passes before the frame is filled, so that things which build up
    // over time, such as the particles counted below, can be there.
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);
    scene.Fill(renderer_, frame, {kWidth, kHeight});
    EXPECT_EQ(scene.lightCount(), 13);
    const RgbaImage img = Shoot(frame, "lh_demo");
    ASSERT_EQ(img.w, kWidth);
    ASSERT_EQ(img.h, kHeight);

    std::set<int> colours;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            // Rounds a channel to 16 levels, so 0.5 becomes 8, and packs the three into one int.
            // Slight shading differences then do not count as new colours, and more than 60 of
            // them means real variety.
            const glm::ivec3 q = glm::ivec3(img.At(x, y) * 15.0f + 0.5f);
            colours.insert(q.r << 8 | q.g << 4 | q.b);
        }
    EXPECT_GT(colours.size(), 60u) << "a furnished room, not a flat fill";

    // The back wall beside the floor lamp against the same wall in the room's dim middle.
    const glm::vec3 nearLamp = img.Mean(Project(frame.camera, {-2.3f, 1.1f, 3.98f}).x,
                                        Project(frame.camera, {-2.3f, 1.1f, 3.98f}).y, 8);
    const glm::ivec2 dimAt = Project(frame.camera, {0.3f, 2.6f, -2.0f});  // ceiling over the player
    const glm::vec3 dim = img.Mean(dimAt.x, dimAt.y, 8);
    // Compares two spots of one picture instead of asking for fixed levels, so a change in overall
    // brightness alone does not fail it.
    EXPECT_GT(Luma(nearLamp), 2.0f * Luma(dim))
        << "lamp-side wall " << Luma(nearLamp) << " vs " << Luma(dim);
    EXPECT_GT(nearLamp.r, nearLamp.b) << "lamp light is warm";

    const glm::ivec2 redAt = Project(frame.camera, {2.3f, 1.6f, 3.98f});
    const glm::vec3 red = img.Mean(redAt.x, redAt.y, 6);
    EXPECT_GT(red.r, 1.3f * red.g) << "wall by the red light";

    // Night: most of the picture stays dark.
    float total = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) total += Luma(img.At(x, y));
    const float mean = total / (img.w * img.h);
    // The lower bound catches a black picture, the upper one a room lit as if by day.
    EXPECT_GT(mean, 0.04f);
    EXPECT_LT(mean, 0.45f);

    const RenderStats& s = renderer_.stats();
    EXPECT_GT(s.particles, 0);
    EXPECT_GT(s.uiQuads, 3);
    EXPECT_GT(s.litLightsTotal, 0);
    // The total adds up the lights over the draws, so the limit per object caps it at that limit
    // times the number of draws.
    EXPECT_LE(s.litLightsTotal, s.drawCalls * kMaxLightsPerObject);
}

// The boxes are unlit and the colours use only 0 and 1, which 8-bit pixels hold exactly, so the
// checks can ask for equality.
TEST_F(GlRender, PictureIsUprightUnmirroredAndUiDrawsInListOrder) {
    const MeshId box = renderer_.CreateMesh(mesh_gen::Box(glm::vec3(1.0f)));
    ASSERT_NE(box, kNoMesh);
    FrameData frame;
    frame.clearColour = {0, 0, 0, 1};
    auto unlitBox = [&](glm::vec3 at, glm::vec4 colour) {
        DrawItem d;
        d.mesh = box;
        d.material.unlit = true;
        d.material.baseColour = colour;
        d.model = glm::translate(glm::mat4(1.0f), at);
        d.boundsCentre = at;
        frame.items.push_back(d);
    };
    unlitBox({2.5f, 0, 6}, {1, 0, 0, 1});   // +X: must be on the right
    unlitBox({-2.5f, 0, 6}, {0, 0, 1, 1});  // -X: on the left
    unlitBox({0, 2.0f, 6}, {0, 1, 0, 1});   // +Y: at the top
    UiQuad a;
    a.position = {0, 0};
    a.size = {60, 40};
    a.colour = {1, 1, 0, 1};
    UiQuad b = a;
    // b covers x from 30 to 90 and a covers 0 to 60. Pixel 10 can only be a, while pixel 50 lies
    // in both and shows which was drawn last. Both end at y = 40, so (10, 50) shows the clear
    // colour.
    b.position = {30, 0};
    b.colour = {1, 0, 1, 1};  // drawn second: covers a's right half
    UiQuad round = a;
    round.position = {kWidth - 100.0f, kHeight - 100.0f};
    round.size = {100, 100};
    round.colour = {0, 1, 1, 1};
    round.cornerRadius = 50;  // a disc
    frame.ui = {a, b, round};

    const RgbaImage img = Shoot(frame, "lh_orient");
    ASSERT_EQ(img.w, kWidth);
    const glm::ivec2 right = Project(frame.camera, {2.5f, 0, 6}),
                     left = Project(frame.camera, {-2.5f, 0, 6}),
                     top = Project(frame.camera, {0, 2.0f, 6});
    // Project uses the engine's own camera maths, so a mirrored projection could agree with a
    // mirrored picture. Checking first that +X lands right of the middle and +Y above it rules
    // that out.
    ASSERT_GT(right.x, kWidth / 2);
    ASSERT_LT(top.y, kHeight / 2);
    EXPECT_EQ(img.At(right.x, right.y), glm::vec3(1, 0, 0));
    EXPECT_EQ(img.At(left.x, left.y), glm::vec3(0, 0, 1));
    EXPECT_EQ(img.At(top.x, top.y), glm::vec3(0, 1, 0));
    EXPECT_EQ(img.At(10, 5), glm::vec3(1, 1, 0));
    EXPECT_EQ(img.At(50, 5), glm::vec3(1, 0, 1));
    EXPECT_EQ(img.At(10, 50), glm::vec3(0, 0, 0));
    EXPECT_EQ(img.At(kWidth - 50, kHeight - 50), glm::vec3(0, 1, 1));
    // This pixel is 48 across and 48 up from the disc's centre, about 68 pixels away and so beyond
    // the radius of 50, yet still inside the quad's square.
    EXPECT_EQ(img.At(kWidth - 98, kHeight - 98), glm::vec3(0, 0, 0)) << "rounded corner cut";
}

TEST_F(GlRender, RenderScaleStillFillsTheWindow) {
    DemoRoom scene;
    ASSERT_TRUE(scene.Build(renderer_));
    FrameData frame;
    scene.Fill(renderer_, frame, {kWidth, kHeight});
    const glm::ivec2 lamp = Project(frame.camera, {-2.3f, 1.1f, 3.98f});
    float luma[2];
    int draws[2];
    const float scales[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        // The scale is not put back at the end: gtest makes a new fixture, and with it a new
        // renderer, for the next test.
        renderer_.SetRenderScale(scales[i]);
        const RgbaImage img = Shoot(frame, "lh_scale");
        ASSERT_EQ(img.w, kWidth);
        // The mean of a 20 by 20 pixel square evens out the blur that stretching a half-size
        // picture brings.
        luma[i] = Luma(img.Mean(lamp.x, lamp.y, 10));
        draws[i] = renderer_.stats().drawCalls;
    }
    EXPECT_NEAR(luma[1], luma[0], 0.1f) << "the scaled pass lands on the same place";
    // The scale changes how many pixels are drawn, not which items are.
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(GlRender, LeanProgramsDrawWhatTheFullOnesDrawForEachKindOfLight) {
    // A box lit by the ambient, the probes or a one-texel packed lightmap, with an emissive
    // look: drawn with no lamp near (the lean program) and with a lamp too faint to show (the
    // full one), the pictures agree.
    MeshData m = mesh_gen::Box(glm::vec3(1.0f));
    // The texture has a single texel, so its middle, 0.5, is the right coordinate for the whole
    // box.
    m.uv2.assign(m.positions.size(), glm::vec2(0.5f));
    // Names the baked channel that each part of the packed texel weighs: 120 goes with channel 0,
    // 200 with channel 2 and 90 with channel 5. The frame below fills in those same three
    // channels.
    m.lightmapChannels.assign(m.positions.size(), glm::u8vec4(0, 2, 5, 0));
    const MeshId box = renderer_.CreateMesh(m);
    ASSERT_NE(box, kNoMesh);
    const std::uint8_t texel[4] = {120, 200, 90, 255};  // the last slot repeats channel 0: empty
    const TextureId lightmap = renderer_.CreateTexture(1, 1, texel, {false, false, false});
    ASSERT_NE(lightmap, kNoTexture);
    struct Case {
        const char* what;
        BakedLight baked;
    };
    for (const Case& c : {Case{"real time", BakedLight::kNone}, Case{"probes", BakedLight::kProbes},
                          Case{"lightmap", BakedLight::kLightmap}}) {
        SCOPED_TRACE(c.what);
        FrameData frame;
        frame.clearColour = {0, 0, 0, 1};
        frame.ambient = {0.3f, 0.3f, 0.35f};
        // The real-time case leaves baked light off for the frame, so the box gets the ambient
        // instead.
        frame.baked.on = c.baked != BakedLight::kNone;
        frame.baked.texture = lightmap;
        frame.baked.channels[0] = glm::vec3(0.5f);
        frame.baked.channels[2] = {0.6f, 0.3f, 0.1f};
        frame.baked.channels[5] = {0.1f, 0.2f, 0.7f};
        DrawItem d;
        d.mesh = box;
        d.material.baseColour = {0.8f, 0.7f, 0.6f, 1};
        d.material.emissive = {0.1f, 0.05f, 0.0f};
        d.baked = c.baked;
        d.probeSh = {glm::vec4(0.2f, 0, 0.1f, 0), glm::vec4(0.15f, 0, 0.1f, 0),
                     glm::vec4(0.1f, 0, 0.05f, 0)};
        // Turned about a diagonal axis so that faces with different normals are in view, not just
        // one flat front.
        d.model = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 4}), 0.6f, glm::vec3(1, 1, 0));
        d.boundsCentre = {0, 0, 4};
        frame.items.push_back(d);
        const RgbaImage lean = Shoot(frame, "lh_lean");
        LightData faint;
        faint.position = {0, 0, 2.5f};
        // Range 10 easily covers the box 1.5 m away, so the lamp is taken into account, but its
        // intensity is far too small to change an 8-bit value.
        faint.intensity = 1e-6f;
        faint.range = 10.0f;
        frame.lights.push_back(faint);
        const RgbaImage full = Shoot(frame, "lh_full");
        ASSERT_EQ(lean.rgba.size(), full.rgba.size());
        // The largest difference in one byte over the whole picture. One step is allowed, as the
        // two programs may round differently.
        int worst = 0;
        for (std::size_t i = 0; i < lean.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(lean.rgba[i]) - int(full.rgba[i])));
        EXPECT_LE(worst, 1);
        // Without this, two equally black pictures would pass the comparison.
        EXPECT_GT(Luma(lean.At(kWidth / 2, kHeight / 2)), 0.2f) << "the box is lit";
    }
    renderer_.DestroyTexture(lightmap);
    renderer_.DestroyMesh(box);
}

TEST_F(GlRender, ViewRectsKeepEachItemInsideItsOpening) {
    // A wide red wall seen through a "doorway" rect on the left half of the view, a green box
    // limited to an empty rect, a blue one to the whole view; at every render scale.
    const MeshId box = renderer_.CreateMesh(mesh_gen::Box(glm::vec3(1.0f)));
    ASSERT_NE(box, kNoMesh);
    FrameData frame;
    frame.clearColour = {0, 0, 0, 1};
    // A rect is given as min x, min y, max x, max y on the -1..1 scale of the view. The red wall's
    // runs from -1 to 0 in x, the left half; the green box's has equal ends and so no area.
    auto unlitBox = [&](glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::vec4 rect) {
        DrawItem d;
        d.mesh = box;
        d.material.unlit = true;
        d.material.baseColour = colour;
        d.model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
        d.boundsCentre = at;
        d.viewRect = rect;
        frame.items.push_back(d);
    };
    unlitBox({0, 0, 8}, {20, 10, 1}, {1, 0, 0, 1}, {-1.0f, -1.0f, 0.0f, 1.0f});
    unlitBox({-2, 0, 6}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f});
    unlitBox({2, 0, 6}, {0.5f, 0.5f, 0.5f}, {0, 0, 1, 1}, {-1.0f, -1.0f, 1.0f, 1.0f});
    for (float scale : {1.0f, 0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer_.SetRenderScale(scale);
        const RgbaImage img = Shoot(frame, "lh_viewrect");
        const glm::ivec2 green = Project(frame.camera, {-2, 0, 6});
        const glm::ivec2 blue = Project(frame.camera, {2, 0, 6});
        EXPECT_EQ(img.At(kWidth / 4, kHeight / 4), glm::vec3(1, 0, 0)) << "inside its rect";
        EXPECT_EQ(img.At(kWidth * 3 / 4, kHeight / 4), glm::vec3(0, 0, 0)) << "outside its rect";
        // The green box stands in front of the wall, at z = 6 against 8, so seeing red here means
        // the box was dropped and the wall behind it shows.
        EXPECT_EQ(img.At(green.x, green.y), glm::vec3(1, 0, 0)) << "an empty rect draws nothing";
        EXPECT_EQ(img.At(blue.x, blue.y), glm::vec3(0, 0, 1));
        // The rect's edge falls where it says, to within a pixel of the 3D pass.
        const int edge = kWidth / 2;
        // One pixel of the 3D pass covers 1 / scale window pixels, so the margin grows as the
        // scale falls: 3 pixels at scale 1, 4 at 0.75 and 5 at 0.5.
        const int slack = static_cast<int>(std::ceil(2.0f / scale)) + 1;
        EXPECT_EQ(img.At(edge - slack, kHeight / 4), glm::vec3(1, 0, 0));
        EXPECT_EQ(img.At(edge + slack, kHeight / 4), glm::vec3(0, 0, 0));
    }
}

TEST_F(GlRender, EdgeSmoothingSoftensSlantedEdgesAndLeavesFlatAreasAndTheUiAlone) {
    // A white box turned 20 degrees on black: its slanted edges are stair steps of pure black
    // and white without smoothing, and get in-between greys with it; the box's inside, the
    // black around it and a UI quad keep their exact colours.
    const MeshId box = renderer_.CreateMesh(mesh_gen::Box(glm::vec3(1.0f)));
    ASSERT_NE(box, kNoMesh);
    FrameData frame;
    frame.clearColour = {0, 0, 0, 1};
    DrawItem d;
    d.mesh = box;
    d.material.unlit = true;
    d.material.baseColour = {1, 1, 1, 1};
    // Turned about the viewing axis, so the front face stays flat to the camera and only its
    // outline becomes slanted.
    d.model = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 4}), glm::radians(20.0f),
                          glm::vec3(0, 0, 1));
    d.boundsCentre = {0, 0, 4};
    frame.items.push_back(d);
    UiQuad q;
    q.position = {0, 0};
    q.size = {40, 40};
    q.colour = {1, 0, 0, 1};
    frame.ui.push_back(q);
    for (float scale : {1.0f, 0.75f}) {
        SCOPED_TRACE(scale);
        renderer_.SetRenderScale(scale);
        int greys[2] = {0, 0};
        // Pass 0 draws without smoothing and pass 1 with it, counting the in-between pixels of
        // each in its own slot.
        for (int smooth = 0; smooth < 2; ++smooth) {
            renderer_.SetEdgeSmoothing(smooth == 1);
            const RgbaImage img = Shoot(frame, "lh_smooth");
            for (int y = 0; y < img.h; ++y)
                for (int x = 60; x < img.w; ++x) {
                    // Green alone is enough, since the box and the background are white and black.
                    // The columns left of 60 are skipped to stay clear of the 40 pixel wide UI
                    // quad.
                    const float v = img.At(x, y).g;
                    greys[smooth] += v > 0.1f && v < 0.9f;
                }
            // Checked with smoothing off and on: the box's middle, an empty corner and the UI quad
            // must stay exact in both.
            EXPECT_EQ(img.At(kWidth / 2, kHeight / 2), glm::vec3(1, 1, 1));
            EXPECT_EQ(img.At(kWidth - 5, 5), glm::vec3(0, 0, 0));
            EXPECT_EQ(img.At(20, 20), glm::vec3(1, 0, 0));
        }
        // At scale 1 the unsmoothed edge is pure stair steps (a scaled one is already blurred
        // by the stretch).
        if (scale == 1.0f) {
            // No greys at all shows that those in the other pass come from the smoothing and not
            // from the drawing itself.
            EXPECT_EQ(greys[0], 0);
            EXPECT_GT(greys[1], 200);
        }
    }
    renderer_.SetEdgeSmoothing(true);
}

TEST_F(GlRender, TextIsCachedAndMeasured) {
    EXPECT_NE(TextRenderer::FindFont(false), "");
    EXPECT_NE(TextRenderer::FindFont(true), "");
    const TextTexture a = renderer_.RenderText("Feed the baby", 24);
    ASSERT_NE(a.texture, kNoTexture);
    EXPECT_GT(a.width, a.height);
    // The same text at the same size must give back the same texture, not a second copy. The next
    // checks show that a different size or a different last flag is a separate entry.
    EXPECT_EQ(renderer_.RenderText("Feed the baby", 24).texture, a.texture);
    EXPECT_EQ(renderer_.MeasureText("Feed the baby", 24), glm::ivec2(a.width, a.height));
    EXPECT_NE(renderer_.RenderText("Feed the baby", 32).texture, a.texture);
    EXPECT_NE(renderer_.RenderText("Feed the baby", 24, 0, true).texture, a.texture);
    // Empty text has nothing to draw and yields no texture, so callers have to expect kNoTexture
    // from a valid call.
    EXPECT_EQ(renderer_.RenderText("", 24).texture, kNoTexture);
    // Wrapping: narrower and taller than one line.
    const glm::ivec2 wrapped =
        renderer_.MeasureText("Put the baby to bed and close the door", 24, 150);
    const glm::ivec2 line = renderer_.MeasureText("Put the baby to bed and close the door", 24);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_GT(wrapped.y, line.y);
    // Drawing must come out at the size that measuring promised, with wrapping too, or layouts
    // based on MeasureText would be off.
    const TextTexture w = renderer_.RenderText("Put the baby to bed and close the door", 24, 150);
    EXPECT_EQ(glm::ivec2(w.width, w.height), wrapped);
}

TEST_F(GlRender, TextSizesStayTrueWhenOneFontServesMany) {
    // Sizes asked for in turn, uncached text each time: each comes out at its own size.
    const glm::ivec2 small1 = renderer_.MeasureText("Warm the bottle", 12);
    const glm::ivec2 big = renderer_.MeasureText("Warm the bottle", 48);
    // The added "!" makes this a new text, so the answer cannot come from an earlier measurement.
    // It should be as tall as the first and only slightly wider.
    const glm::ivec2 small2 = renderer_.MeasureText("Warm the bottle!", 12);
    const TextTexture bigText = renderer_.RenderText("Warm the bottle", 48);
    // The sizes differ by a factor of 4; asking for more than 3 leaves room for the rounding of
    // glyphs to whole pixels.
    EXPECT_GT(big.y, 3 * small1.y);
    EXPECT_GT(big.x, 3 * small1.x);
    EXPECT_EQ(small2.y, small1.y);
    EXPECT_GT(small2.x, small1.x);
    EXPECT_LT(small2.x, big.x / 2);
    EXPECT_EQ(glm::ivec2(bigText.width, bigText.height), big);
}

TEST_F(GlRender, BadInputsLogAndReturnInvalidIds) {
    // Has to exist before the bad calls, as the counts further down are taken from what it caught.
    Log::Capture log;
    EXPECT_EQ(renderer_.LoadTexturePng("/nonexistent/lh_missing.png"), kNoTexture);
    const std::string junk = TempPath("lh_junk");
    std::ofstream(junk) << "not a png at all";
    EXPECT_EQ(renderer_.LoadTexturePng(junk), kNoTexture);
    std::filesystem::remove(junk);
    MeshData bad = mesh_gen::Box(glm::vec3(1.0f));
    // Three indices are added so that the list still makes whole triangles. What is wrong is then
    // only the 999, which points past the box's vertices.
    bad.indices.push_back(999);
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    EXPECT_EQ(renderer_.CreateMesh(bad), kNoMesh);
    EXPECT_EQ(renderer_.CreateMesh(MeshData{}), kNoMesh);
    EXPECT_EQ(renderer_.CreateTexture(0, 4, nullptr), kNoTexture);
    // Two bad files and two bad meshes were tried, and each of them should have left its message.
    EXPECT_GE(log.Count("cannot load texture"), 2);
    EXPECT_GE(log.Count("malformed mesh"), 2);

    // Drawing items that point at nothing is skipped, not fatal.
    FrameData frame;
    DrawItem ghost;
    // No mesh or texture was ever made under these ids. The item has nothing to draw and is left
    // out, while the quad is still drawn, without its texture.
    ghost.mesh = 77;
    frame.items.push_back(ghost);
    UiQuad q;
    q.size = {10, 10};
    q.texture = 55;
    frame.ui.push_back(q);
    renderer_.Render(frame);
    EXPECT_EQ(renderer_.stats().drawCalls, 2);  // the 3D pass put on the window, the plain quad

    // A real PNG round-trips through the loader.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The surface uses px directly without copying it, so px must outlive it. Saving only reads
    // the pixels, which is why casting away the const does no harm. Depth is 32 bits and a row is
    // 2 * 4 = 8 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px), 2, 2, 32, 8,
                                                        SDL_PIXELFORMAT_RGBA32);
    const std::string good = TempPath("lh_tex");
    ASSERT_EQ(IMG_SavePNG(s, good.c_str()), 0);
    SDL_FreeSurface(s);
    const TextureId tex = renderer_.LoadTexturePng(good);
    // Removed before the checks, so a failing ASSERT does not leave the file behind.
    std::filesystem::remove(good);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_.TextureSize(tex, &w, &h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
}

TEST_F(GlRender, GlErrorsAreLoggedNamingThePassInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "GL errors are checked in debug builds only";
#else
    Log::Capture log;
    // A clean frame first, so that the error counted later is known to come from the bad call and
    // not from normal drawing.
    renderer_.Render(FrameData{});
    EXPECT_EQ(log.Count("GL error"), 0);
    // GL keeps an error flag until someone reads it. This one is therefore found by the first
    // check of the next frame, and the message names the set-up pass although the call was made
    // before it.
    glEnable(0x1234);  // not a capability: GL_INVALID_ENUM, left for the frame to find
    renderer_.Render(FrameData{});
    EXPECT_EQ(log.Count("GL error 0x0500 (GL_INVALID_ENUM) after the frame set-up"), 1);
    // Reading the flag clears it, so a further clean frame must leave the count at 1 instead of
    // logging the old error again.
    renderer_.Render(FrameData{});
    EXPECT_EQ(log.Count("GL error"), 1);
#endif
}

}  // namespace
}  // namespace lh
