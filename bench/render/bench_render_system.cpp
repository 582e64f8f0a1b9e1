// RenderSystem::BuildFrame over a house-sized scene without GL: 300 renderers and 16 lights,
// all dynamic, mostly static (the usual house), and the cost of rebuilding the static batches.
#include <benchmark/benchmark.h>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"

namespace {

constexpr int kRenderers = 300;
constexpr int kLights = 16;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Boxes on a 20 x 15 grid of half-metre steps; every `staticEvery`th one is static (0: none).
void FillScene(lh::World& world, int staticEvery) {
    world.CreateObject("Camera").AddComponent<lh::Camera>();
    for (int i = 0; i < kRenderers; ++i) {
        lh::GameObject& o = world.CreateObject("Box");
        o.SetPosition({(i % 20) * 0.5f, 0.5f, (i / 20) * 0.5f});
        auto& r = o.AddComponent<lh::MeshRenderer>();
        r.SetShape(i % 3 ? lh::MeshShape::kBox : lh::MeshShape::kSphere, lh::Vec3(0.4f));
        lh::MeshMaterial m;
        m.baseColour = {0.2f + (i % 5) * 0.15f, 0.5f, 0.6f, 1.0f};
        r.SetMaterial(m);
        r.SetStatic(staticEvery > 0 && i % staticEvery != 0);
    }
    for (int i = 0; i < kLights; ++i) {
        lh::GameObject& o = world.CreateObject("Lamp");
        o.SetPosition({(i % 4) * 2.5f, 2.4f, (i / 4) * 2.0f});
        o.AddComponent<lh::Light>();
    }
    world.CreateObject("Fog").AddComponent<lh::ParticleSystem>().SetPreset(
        lh::ParticlePreset::kFog);
}

void BM_BuildFrame(benchmark::State& state) {
    lh::World world;
    FillScene(world, static_cast<int>(state.range(0)));
    auto& rs = world.GetOrAddSystem<lh::RenderSystem>();
    lh::FrameData frame;
    rs.BuildFrame(world, frame, kWidth, kHeight);
    for (auto _ : state) {
        rs.BuildFrame(world, frame, kWidth, kHeight);
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["lights"] = static_cast<double>(frame.lights.size());
}
// 0: every renderer dynamic; 6: five in six static and merged.
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

// A static renderer switched on and off every frame: the worst case, a rebuild per frame.
void BM_BuildFrameStaticRebuild(benchmark::State& state) {
    lh::World world;
    FillScene(world, 6);
    auto& rs = world.GetOrAddSystem<lh::RenderSystem>();
    lh::FrameData frame;
    lh::GameObject* toggled = world.FindAll("Box")[1];
    bool on = true;
    for (auto _ : state) {
        on = !on;
        toggled->SetActive(on);
        rs.BuildFrame(world, frame, kWidth, kHeight);
        benchmark::DoNotOptimize(frame.items.data());
    }
}
BENCHMARK(BM_BuildFrameStaticRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
