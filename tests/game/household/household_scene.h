#pragma once
// A level scene reduced to what household objects need: a player controller that routes
// milestone reports by level number, and a trace that shows the reports and sounds sent.
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/player/player_controller.h"

namespace lh::test {

using Report = std::pair<int, int>;

struct HouseholdScene {
    World world;
    TraceRecorder trace;

    explicit HouseholdScene(int level) {
        Log::SetQuiet(true);  // the bare player logs what it lacks; captures still see lines
        world.CreateObject("Player").AddComponentWith<PlayerController>(
            [&](PlayerController& p) { p.levelNumber = level; });
        world.RunPendingStarts();
    }

    std::vector<Report> Reports() const {
        std::vector<Report> out;
        for (const auto& e : trace.Of("milestone"))
            out.emplace_back(e["group"].get<int>(), e["action"].get<int>());
        return out;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& e : trace.Of("sound"))
            if (e["op"] == "play") out.push_back(e["id"].get<std::string>());
        return out;
    }
};

}  // namespace lh::test
