// One frame of the engine core: 1,000 updating components, 200 pending routines and 200 running
// tweens.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace lh {
namespace {

class Ticker : public Component {
public:
    float acc = 0;
    void Update() override { acc += Time::deltaTime(); }
};

Routine Waiter() {
    for (;;) co_await WaitForSeconds(3600.0);
}

void BM_CoreFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("t").AddComponent<Ticker>();
    for (int i = 0; i < 200; ++i) {
        GameObject& o = world.CreateObject("r");
        o.AddComponent<Ticker>().StartCoroutine(Waiter());
    }
    std::vector<GameObject*> movers;  // 200 objects, each with one running tween
    for (int i = 0; i < 200; ++i) movers.push_back(&world.CreateObject("m"));
    // Long enough to outlast any run of the benchmark.
    for (GameObject* m : movers) Tweens::Move(*m, {1, 2, 3}, 1e7f);
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["routines"] = static_cast<double>(world.pendingRoutineCount());
    state.counters["tweens"] = static_cast<double>(Tweens::RunningCount());
}
BENCHMARK(BM_CoreFrame);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
