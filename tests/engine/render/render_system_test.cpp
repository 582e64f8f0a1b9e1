/*
 * Runs the render system without a renderer, so what is checked is the frame data it would hand
 * over: camera, lights, draw items and particles. Tests fill a world, build a frame and compare it
 * with the components, often changing something and building again. Counters in the system show
 * when static batches are rebuilt or merged, and an allocation counter covers the steady case. The
 * particle component is tested through the same frames, with the world's clock moving it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "tests/engine/render/alloc_counter.h"

namespace lh {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Compares element by element with an absolute tolerance, which suits matrices with small values
// as used here.
bool Near(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
    return true;
}

// Adds a 1 x 2 x 1 m box. Static ones are candidates for merging, the others get a draw item of
// their own.
MeshRenderer& AddBox(World& world, const char* name, Vec3 pos, Vec4 colour = Vec4(1),
                     bool isStatic = false) {
    GameObject& o = world.CreateObject(name);
    o.SetPosition(pos);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetShape(MeshShape::kBox, {1, 2, 1});
    MeshMaterial m;
    m.baseColour = colour;
    r.SetMaterial(m);
    r.SetStatic(isStatic);
    return r;
}

// A world with its render system and a frame that is reused between builds. The system belongs to
// the world, so world has to be declared first.
struct Scene {
    World world;
    RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
    FrameData frame;
    void Build() { rs.BuildFrame(world, frame, kWidth, kHeight); }
};

TEST(RenderSystem, CollectsCameraLitLightsAndVisibleRenderers) {
    Scene s;
    GameObject& camObj = s.world.CreateObject("Camera");
    camObj.SetPosition({1, 1.6f, -2});
    camObj.SetEulerAngles({10, 30, 0});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.nearClip = 0.1f;
    cam.farClip = 40;
    // A deeper camera that is switched off must not win.
    GameObject& other = s.world.CreateObject("OffCamera");
    other.AddComponent<Camera>().depth = 5;
    // Its depth of 5 would beat the other camera, so the frame shows camObj's view only if
    // disabled cameras are left out.
    other.GetComponent<Camera>()->SetEnabled(false);

    GameObject& lamp = s.world.CreateObject("Lamp");
    lamp.SetPosition({0, 2.5f, 1});
    // A pitch of 90 degrees turns forward from +Z to -Y, the direction expected of the light
    // below.
    lamp.SetEulerAngles({90, 0, 0});  // looks straight down
    Light& spot = lamp.AddComponent<Light>();
    spot.type = Light::Type::Spot;
    spot.color = {1, 0.5f, 0.25f};
    spot.intensity = 2;
    spot.range = 7;
    spot.spotAngle = 45;
    s.world.CreateObject("OffLamp").AddComponent<Light>().SetEnabled(false);

    MeshRenderer& a = AddBox(s.world, "A", {0, 0, 3});
    a.gameObject().SetLocalScale({2, 1, 1});
    MeshRenderer& b = AddBox(s.world, "B", {-1, 0, 4});
    GameObject& parent = s.world.CreateObject("Hidden");
    // C is active itself and is hidden only through its inactive parent.
    AddBox(s.world, "C", {5, 0, 5}).gameObject().SetParent(&parent);
    parent.SetActive(false);

    s.Build();
    ASSERT_TRUE(s.rs.hasCamera());
    EXPECT_TRUE(NearlyEqual(s.frame.camera.position, {1, 1.6f, -2}));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(s.frame.camera.rotation, camObj.rotation())), 1.0f, 1e-5f);
    EXPECT_EQ(s.frame.camera.fovYDegrees, 55);
    EXPECT_EQ(s.frame.camera.nearPlane, 0.1f);
    EXPECT_EQ(s.frame.camera.farPlane, 40);

    // Two lights exist, but the disabled one must not take a slot.
    ASSERT_EQ(s.frame.lights.size(), 1u);
    const LightData& l = s.frame.lights[0];
    EXPECT_EQ(l.type, LightType::kSpot);
    EXPECT_TRUE(NearlyEqual(l.position, {0, 2.5f, 1}));
    EXPECT_TRUE(NearlyEqual(glm::normalize(l.direction), {0, -1, 0}));
    EXPECT_TRUE(NearlyEqual(l.colour, {1, 0.5f, 0.25f}));
    EXPECT_EQ(l.intensity, 2);
    EXPECT_EQ(l.range, 7);
    EXPECT_EQ(l.spotAngle, 45);

    ASSERT_EQ(s.frame.items.size(), 2u);
    EXPECT_TRUE(Near(s.frame.items[0].model, a.gameObject().localToWorld()));
    EXPECT_TRUE(Near(s.frame.items[1].model, b.gameObject().localToWorld()));
    // The 1x2x1 box scaled 2x along X: centred on the object, radius grows with the scale.
    EXPECT_TRUE(NearlyEqual(s.frame.items[0].boundsCentre, {0, 0, 3}));
    // Half the diagonal of 1 x 2 x 1 is sqrt(1 + 4 + 1) / 2 = 1.22, times the largest axis scale
    // of 2 gives 2.45. That is more than the stretched box needs (1.5), but it holds for any
    // rotation.
    EXPECT_NEAR(s.frame.items[0].boundsRadius, std::sqrt(6.0f) * 0.5f * 2.0f, 1e-4f);
    EXPECT_EQ(s.frame.items[0].mesh, kNoMesh);  // headless: no GPU mesh made

    // Turning the hidden parent on and the lamp's object off shows in the next frame.
    parent.SetActive(true);
    lamp.SetActive(false);
    s.Build();
    // A, B and now C, which returned with its parent.
    EXPECT_EQ(s.frame.items.size(), 3u);
    EXPECT_TRUE(s.frame.lights.empty());
}

TEST(RenderSystem, HighestDepthEnabledCameraDrawsAndNoCameraKeepsTheView) {
    Scene s;
    s.Build();
    EXPECT_FALSE(s.rs.hasCamera());
    GameObject& low = s.world.CreateObject("Low");
    low.AddComponent<Camera>().depth = 1;
    GameObject& high = s.world.CreateObject("High");
    high.SetPosition({0, 9, 0});
    high.AddComponent<Camera>().depth = 3;
    s.Build();
    EXPECT_TRUE(NearlyEqual(s.frame.camera.position, {0, 9, 0}));
    // With the deeper camera off, the lower one at the origin takes over.
    high.SetActive(false);
    s.Build();
    EXPECT_TRUE(NearlyEqual(s.frame.camera.position, {0, 0, 0}));
}

TEST(RenderSystem, MaterialSwapShowsInTheNextFrame) {
    Scene s;
    MeshRenderer& r = AddBox(s.world, "Lamp", {0, 1, 2}, {0.2f, 0.2f, 0.2f, 1});
    s.Build();
    ASSERT_EQ(s.frame.items.size(), 1u);
    EXPECT_EQ(s.frame.items[0].material.baseColour, Vec4(0.2f, 0.2f, 0.2f, 1));

    MeshMaterial lit;
    lit.baseColour = {1, 0.9f, 0.6f, 1};
    lit.emissive = {0.8f, 0.7f, 0.3f};
    lit.texture = 7;  // a caller's texture id is passed through untouched
    lit.unlit = true;
    r.SetMaterial(lit);
    s.Build();
    const Material& m = s.frame.items[0].material;
    EXPECT_EQ(m.baseColour, lit.baseColour);
    EXPECT_EQ(m.emissive, lit.emissive);
    EXPECT_EQ(m.texture, 7u);
    EXPECT_TRUE(m.unlit);
    // Vertex colours are for merged batches; a box drawn alone takes its colour from the material.
    EXPECT_FALSE(m.vertexColours);

    r.SetEnabled(false);
    s.Build();
    EXPECT_TRUE(s.frame.items.empty());
}

TEST(RenderSystem, StaticRenderersMergeAndRebuildOnlyWhenTheSetChanges) {
    Scene s;
    const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The walls run from x = 0 to 1.8 and share one cell. Their colours alternate, yet they still
    // make one batch, because colour is stored per vertex.
    for (int i = 0; i < 10; ++i)
        AddBox(s.world, "Wall", {0.2f * i, 0.5f, 0.5f}, i % 2 ? red : blue, true);
    AddBox(s.world, "FarWall", {20, 0.5f, 20}, red, true);          // another cell
    AddBox(s.world, "Glass", {1, 0.5f, 1}, {1, 1, 1, 0.5f}, true);  // blended: drawn alone
    MeshRenderer& mover = AddBox(s.world, "Mover", {1, 1, 1});

    s.Build();
    EXPECT_EQ(s.rs.staticRebuildCount(), 1);
    EXPECT_EQ(s.rs.stats().staticBatches, 2);
    // Ten walls and the far one; the glass is static too but blended, so it is not counted.
    EXPECT_EQ(s.rs.stats().staticRenderers, 11);
    EXPECT_EQ(s.frame.items.size(), 4u);  // glass + mover + two batches
    int merged = 0;
    for (const DrawItem& item : s.frame.items) {
        // Only merged batches have this flag set, which is how they are told from the glass and
        // the mover.
        if (!item.material.vertexColours) continue;
        ++merged;
        // Colour and pose are already in the vertices, so a tint or a model matrix here would
        // apply them twice.
        EXPECT_EQ(item.material.baseColour, Vec4(1));
        EXPECT_TRUE(Near(item.model, Mat4(1.0f)));
    }
    EXPECT_EQ(merged, 2);

    // Moving a dynamic renderer and building again reuses the batches.
    mover.gameObject().SetPosition({2, 1, 1});
    s.Build();
    s.Build();
    EXPECT_EQ(s.rs.staticRebuildCount(), 1);

    // Each change of the static set rebuilds once, and re-merges only the batch it touches
    // (the far wall's batch is kept).
    EXPECT_EQ(s.rs.staticMergeCount(), 2);
    MeshRenderer& extra = AddBox(s.world, "Shelf", {0, 1.5f, 0.5f}, red, true);
    s.Build();
    s.Build();
    EXPECT_EQ(s.rs.staticRebuildCount(), 2);
    EXPECT_EQ(s.rs.staticMergeCount(), 3);
    EXPECT_EQ(s.rs.stats().staticRenderers, 12);
    // One edit that alters the static set, with a name for the failure message.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    MeshMaterial green;
    green.baseColour = {0, 1, 0, 1};
    GameObject& rack = s.world.CreateObject("Rack");
    const Change changes[] = {
        {"material", [&] { extra.SetMaterial(green); }},
        {"shape", [&] { extra.SetShape(MeshShape::kCylinder); }},
        {"moved",
         [&] {
             extra.gameObject().SetPosition({0, 1.6f, 0.5f});
         }},
        {"re-parented", [&] { extra.gameObject().SetParent(&rack); }},
        {"parent moved",
         [&] {
             rack.SetPosition({0.2f, 0, 0});
         }},
        {"not static", [&] { extra.SetStatic(false); }},
    };
    int rebuilds = s.rs.staticRebuildCount();
    // The edits build on each other in this order. Two builds follow each: the first must notice
    // the change, the second must find nothing new, so the counter goes up by exactly one.
    for (const Change& c : changes) {
        c.apply();
        s.Build();
        s.Build();
        EXPECT_EQ(s.rs.staticRebuildCount(), ++rebuilds) << c.what;
    }
    // The shelf has left the set, taking it from 12 back to 11.
    EXPECT_EQ(s.rs.stats().staticRenderers, 11);
    // Static again but inactive before the next build, so the system never sees it join.
    extra.SetStatic(true);
    extra.gameObject().SetActive(false);
    s.Build();
    EXPECT_EQ(s.rs.staticRebuildCount(), rebuilds);  // inactive and static: the set is as it was
    Destroy(*s.world.Find("FarWall"));
    // Lets a world frame pass after Destroy, so that the object is gone when the next build
    // gathers the set.
    s.world.Frame(1.0 / 60.0);
    s.Build();
    EXPECT_EQ(s.rs.staticRebuildCount(), rebuilds + 1);
    // The far wall was alone in its cell, so its batch goes with it.
    EXPECT_EQ(s.rs.stats().staticBatches, 1);
}

TEST(RenderSystem, MergedBatchBakesEachRenderersColourAndPose) {
    Scene s;
    AddBox(s.world, "Red", {0, 0, 0}, {1, 0, 0, 1}, true);
    AddBox(s.world, "Blue", {1, 0, 0}, {0, 0, 1, 1}, true);
    s.Build();
    ASSERT_EQ(s.rs.stats().staticBatches, 1);
    // Two 24-vertex boxes; the second half is blue and shifted by one metre.
    // The batch mesh is not in the frame (headless), so check through the bounds.
    const DrawItem& item = s.frame.items[0];
    // The boxes span x from -0.5 to 1.5, so the merged bounds are 2 x 2 x 1 around x = 0.5, with a
    // radius of sqrt(9) / 2 = 1.5.
    EXPECT_TRUE(NearlyEqual(item.boundsCentre, {0.5f, 0, 0}));
    EXPECT_NEAR(item.boundsRadius, glm::length(Vec3(2, 2, 1)) * 0.5f, 1e-4f);
}

TEST(RenderSystem, SteadyFrameAllocatesNothing) {
    Scene s;
    s.world.CreateObject("Camera").AddComponent<Camera>();
    for (int i = 0; i < 40; ++i) AddBox(s.world, "Box", {float(i), 0, 5}, Vec4(1), i % 2 == 0);
    for (int i = 0; i < 6; ++i) s.world.CreateObject("Light").AddComponent<Light>();
    s.world.CreateObject("Fx").AddComponent<ParticleSystem>().Play();
    s.world.Advance(0.1);
    // Builds before counting let the frame's buffers grow to size and the static batches be made;
    // only what a repeated frame costs is measured.
    s.Build();
    s.Build();
    test::StartCountingAllocations();
    for (int i = 0; i < 5; ++i) s.Build();
    // Five builds in a row with an unchanged world must not touch the heap at all, even with
    // lights, batches and particles in the frame.
    EXPECT_EQ(test::StopCountingAllocations(), 0);
    // 20 dynamic boxes, and the 20 static ones two metres apart fill four 10 m merge cells.
    EXPECT_EQ(s.frame.items.size(), 24u);
    EXPECT_EQ(s.frame.particles.size(), 1u);
    // The counter does see allocations: a static set change rebuilds the batches.
    AddBox(s.world, "Late", {0, 0, 5}, Vec4(1), true);
    // Started after AddBox, so the allocations of creating the object itself are not counted.
    test::StartCountingAllocations();
    s.Build();
    EXPECT_GT(test::StopCountingAllocations(), 0);
}

TEST(ParticleSystem, PlayEmitsAtTheObjectAndStopClears) {
    Scene s;
    GameObject& fx = s.world.CreateObject("Sparkles");
    fx.SetPosition({2, 1, 3});
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    // Time passes before Play to show that the component does not start by itself.
    s.world.Advance(0.2);
    s.Build();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(s.frame.particles.empty());

    ps.Play();
    s.world.Advance(0.3);
    s.Build();
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_EQ(s.frame.particles.size(), 1u);
    const ParticleDraw& d = *s.frame.particles[0];
    ASSERT_GT(d.size(), 0u);
    // The farthest a particle can get in 0.3 s: top speed times time, plus the spawn box's extent,
    // plus 0.1 m of slack.
    const float reach = 0.3f * (ps.settings().speed + ps.settings().speedJitter) +
                        glm::length(ps.settings().spawnExtents) + 0.1f;
    for (const Vec3& p : d.positions) EXPECT_LT(glm::distance(p, Vec3(2, 1, 3)), reach);

    // Paused game: the particles hold still.
    const Vec3 first = d.positions[0];
    s.world.SetTimeScale(0);
    s.world.Advance(0.2);
    // The frame was not built again; its pointer is read once more after the world advanced with
    // time standing still.
    EXPECT_EQ(s.frame.particles[0]->positions[0], first);
    s.world.SetTimeScale(1);

    ps.Stop(true);
    EXPECT_FALSE(ps.isPlaying());
    s.world.Advance(0.05);
    s.Build();
    EXPECT_TRUE(s.frame.particles.empty());

    // An inactive object's particles are not drawn.
    ps.Play();
    s.world.Advance(0.1);
    // The emitter is still playing with live particles here; switching the object off alone must
    // keep them out of the frame.
    fx.SetActive(false);
    s.Build();
    EXPECT_TRUE(s.frame.particles.empty());
}

TEST(ParticleSystem, OneBurstEndsByItself) {
    Scene s;
    ParticleSystem& ps = s.world.CreateObject("Puff").AddComponentWith<ParticleSystem>(
        [](ParticleSystem& p) { p.preset = ParticlePreset::kPuff; });
    ASSERT_FALSE(ps.settings().looping);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.aliveCount(), ps.settings().burstCount);
    // The longest any particle can live, so a little more than this must see the whole burst gone.
    const float life = ps.settings().lifetime + ps.settings().lifetimeJitter;
    s.world.Advance(life + 0.1);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.aliveCount(), 0);

    // The same emitter made looping keeps going past one lifetime.
    ps.SetLooping(true);
    ps.Play();
    // The same span that ended the burst; a looping emitter must still have particles after it.
    s.world.Advance(life + 0.1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.aliveCount(), 0);
}

TEST(RenderSystem, FieldOfViewTweenReachesTheFrame) {
    Scene s;
    Camera& cam = s.world.CreateObject("Camera").AddComponent<Camera>();
    cam.fieldOfView = 60;
    Tweens::FieldOfView(cam, 30, 1.0f);
    s.world.Advance(0.5);
    s.Build();
    // Half of a one second tween from 60 to 30 is 45. The tween moves 30 degrees a second, so 1.5
    // degrees allows for 0.05 s of stepping.
    EXPECT_NEAR(s.frame.camera.fovYDegrees, 45, 1.5f);
    const glm::mat4 halfway = s.rs.viewProjection();
    // 1.1 s in all, past the end, so the value must be exactly 30 with no overshoot.
    s.world.Advance(0.6);
    s.Build();
    EXPECT_EQ(s.frame.camera.fovYDegrees, 30);
    // A narrower view magnifies: the projection's Y scale grows.
    EXPECT_GT(s.rs.viewProjection()[1][1], halfway[1][1]);
}

}  // namespace
}  // namespace lh
