#pragma once
// A level scene reduced to the baby: a player controller that routes milestone reports by
// level number, a view with the baby's hold point, and the trace of reports and sounds.
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "game/player/player_controller.h"

namespace lh::test {

using Report = std::pair<int, int>;

struct BabyScene {
    World world;
    TraceRecorder trace;
    GameObject* holdPoint = nullptr;
    GameObject* baby = nullptr;
    BabyController* controller = nullptr;

    explicit BabyScene(int level, Vec3 babyAt = {0, 0.8f, 1.0f}) {
        Log::SetQuiet(true);  // the bare player logs what it lacks; captures still see lines
        GameObject& player = world.CreateObject("Player");
        player.AddComponentWith<PlayerController>(
            [&](PlayerController& p) { p.levelNumber = level; });
        GameObject& view = world.CreateObject("View", &player);
        view.SetLocalPosition({0, 1.6f, 0});
        holdPoint = &world.CreateObject("babyPos", &view);
        holdPoint->SetLocalPosition({0, -0.2f, 0.45f});
        BabyBuildSettings settings;
        settings.position = babyAt;
        baby = &BuildBaby(world, settings);
        controller = baby->GetComponent<BabyController>();
        world.RunPendingStarts();
    }

    std::vector<Report> Reports() const {
        std::vector<Report> out;
        for (const auto& e : trace.Of("milestone"))
            out.emplace_back(e["group"].get<int>(), e["action"].get<int>());
        return out;
    }
    // Game times at which `id` started playing.
    std::vector<double> PlayTimes(const std::string& id) const {
        std::vector<double> out;
        for (const auto& e : trace.Of("sound"))
            if (e["op"] == "play" && e["id"] == id) out.push_back(e["gt"].get<double>());
        return out;
    }
    bool State(const std::string& name) const {
        return controller->animationStateMachine->GetBool(name);
    }
};

}  // namespace lh::test
