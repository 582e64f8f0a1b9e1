// CPU-side costs of the renderer: picking lights per object, ticking particle emitters and
// merging static boxes.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/light_culler.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/particle_sim.h"

namespace {

void BM_LightCullerSelect(benchmark::State& state) {
    std::vector<lh::LightData> lights(static_cast<std::size_t>(state.range(0)));
    // Lights stand in rows of eight, one metre apart: light 10 is at x = 2 - 4 = -2, z = 1 - 2 =
    // -1. An argument of 16 gives two rows and 64 gives eight.
    for (std::size_t i = 0; i < lights.size(); ++i) {
        lights[i].position = {static_cast<float>(i % 8) - 4.0f, 2.0f,
                              static_cast<float>(i / 8) - 2.0f};
        lights[i].range = 3.0f;
    }
    lh::LightCuller::Selection sel;
    float x = 0.0f;
    for (auto _ : state) {
        // The object sweeps from -4 to 4 in steps of 0.01, so successive calls see different
        // nearby lights and not one repeated answer.
        x = x > 4.0f ? -4.0f : x + 0.01f;
        benchmark::DoNotOptimize(lh::LightCuller::Select(lights, {x, 1.0f, 0.0f}, 1.0f, sel));
    }
}
BENCHMARK(BM_LightCullerSelect)->Arg(16)->Arg(64);

void BM_ParticleTick(benchmark::State& state) {
    lh::ParticleSim fog(lh::ParticleSim::FogPreset());
    lh::ParticleSim sparkles(lh::ParticleSim::SparklesPreset());
    fog.Play();
    sparkles.Play();
    // Ten simulated seconds run untimed first, so the timing starts with emitters already under
    // way.
    for (int i = 0; i < 600; ++i) fog.Tick(1.0f / 60.0f), sparkles.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        fog.Tick(1.0f / 60.0f);
        sparkles.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(fog.draw().positions.data());
    }
}
BENCHMARK(BM_ParticleTick);

void BM_MergeBoxes(benchmark::State& state) {
    // The parts hold pointers to this one box, so it has to outlive them.
    const lh::MeshData box = lh::mesh_gen::Box(glm::vec3(1.0f));
    std::vector<lh::mesh_gen::MergePart> parts;
    for (int i = 0; i < state.range(0); ++i)
        parts.push_back(
            {&box, glm::translate(glm::mat4(1.0f), glm::vec3(i, 0, 0)), glm::vec4(1.0f)});
    for (auto _ : state) benchmark::DoNotOptimize(lh::mesh_gen::Merge(parts).positions.data());
}
BENCHMARK(BM_MergeBoxes)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
