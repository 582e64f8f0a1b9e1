// The interaction's aim in level one's house, per frame: the dot on a usable thing (one ray),
// on a bare wall with nothing usable around it (the whole aim cone is searched), and on the
// wall beside the kitchen switch (the cone finds it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/net/web_host.h"
#include "engine/storage/settings.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_menu_scene.h"

namespace lh {
namespace {

struct LevelOne {
    std::unique_ptr<World> world = std::make_unique<World>();
    LevelOne() {
        Settings::Open(":memory:");
        SetWebHost("http://127.0.0.1:9/");  // nothing listens: no download goes out
        RegisterMainMenuScene(*world);
        RegisterLevelScenes(*world);
        world->LoadSceneNow("0");
        world->LoadSceneNow("1");
        for (int i = 0; i < 3; ++i) world->Frame(1.0 / 60.0);
    }
    ~LevelOne() {
        world.reset();
        Settings::Close();
    }
    Interact& Aim(Vec3 stand, float yaw, Vec3 at) {
        PlayerController& p = *PlayerController::instance;
        p.TeleportTo(stand, yaw);
        world->Frame(1.0 / 60.0);
        p.AimAt(at);
        return *PlayerViewInteract();
    }
};

void Run(benchmark::State& state, Vec3 stand, float yaw, Vec3 at) {
    LevelOne level;
    Interact& hands = level.Aim(stand, yaw, at);
    for (auto _ : state) benchmark::DoNotOptimize(hands.AimAhead());
    const Interact::Aim aim = hands.AimAhead();
    state.SetLabel("on " + aim.hitName + ", takes " +
                   (aim.target ? aim.target->name() : "nothing"));
}

// In front of the fridge's door.
void BM_AimOnAUsableThing(benchmark::State& state) {
    Run(state, {1.9f, 0.76f, 3.9f}, 270, {0.63f, 1.2f, 3.9f});
}
// The hall's east wall, nothing usable within reach.
void BM_AimOnABareWall(benchmark::State& state) {
    Run(state, {2.8f, 0.76f, 9.5f}, 90, {3.4f, 1.5f, 9.5f});
}
// The kitchen's wall a few degrees beside its light switch.
void BM_AimNearMiss(benchmark::State& state) {
    Run(state, {2.75f, 0.76f, 3.7f}, 0, {2.9f, 1.25f, 4.54f});
}
BENCHMARK(BM_AimOnAUsableThing);
BENCHMARK(BM_AimOnABareWall);
BENCHMARK(BM_AimNearMiss);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
