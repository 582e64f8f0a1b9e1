#pragma once
// A level scene reduced to what the carryable items, the furniture and the sofa need: the level's
// own script on the level-manager object (with the services it calls), a player body whose view
// carries the camera, the interaction component and the four hold points, and a floor. The trace
// shows the reports, the sounds and their order.
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/settings.h"
#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/levels/level_two_manager.h"
#include "game/player/interact.h"
#include "game/player/player_controller.h"
#include "game/services/review/gp_in_app_reviews_manager.h"
#include "tests/game/levels/level_fixture.h"

namespace lh::test {

inline constexpr double kFrame = 1.0 / 60;

struct LevelHouse {
    World world;
    TraceRecorder trace;
    GameObject* levelManager = nullptr;
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    GameObject* winPanel = nullptr;
    GameObject* standUpButton = nullptr;
    PlayerController* player = nullptr;
    Camera* camera = nullptr;
    Interact* interact = nullptr;
    LevelOneManager* one = nullptr;
    LevelTwoManager* two = nullptr;
    LevelThreeManager* three = nullptr;

    // `level` 1-3 puts that level's script in the scene; any other number leaves it without one.
    explicit LevelHouse(int level) {
        Log::SetQuiet(true);  // bare scripts and player log what they lack
        Settings::Open(":memory:");
        world.CreateObject("Reviews").AddComponent<GPInAppReviewsManager>();
        GameObject& floor = world.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        winPanel = &world.CreateObject("LevelWinPanel");
        winPanel->SetActive(false);

        levelManager = &world.CreateObject("LevelManager");
        switch (level) {
            case 1: one = &AddScript<LevelOneManager>({2, 3, 3, 1, 0, 3, 1}); break;
            case 2: two = &AddScript<LevelTwoManager>({3, 4, 3, 1}); break;
            case 3: three = &AddScript<LevelThreeManager>({1, 3, 1, 4, 2}); break;
            default: break;
        }
        player = &AddPlayer(world, level, levelManager);
        body = &player->gameObject();
        view = &world.CreateObject("MainCamera", body);
        view->SetLocalPosition({0, 1.6f, 0});
        camera = &view->AddComponent<Camera>();
        standUpButton = &world.CreateObject("StandUpButton");
        standUpButton->SetActive(false);
        interact = &view->AddComponentWith<Interact>([&](Interact& i) {
            i.interactTag = "Interactable";
            i.watchingTVButton = standUpButton->handle();
        });
        for (const char* name : {"milkBottlePos", "babyPos", "diaperPos", "magicWandPos"}) {
            GameObject& point = world.CreateObject(name, view);
            point.SetLocalPosition({0, -0.2f, 0.45f});
        }
        world.Frame(kFrame);
    }
    ~LevelHouse() { Settings::Close(); }

    GameObject& HoldPoint(const char* name) const { return *view->FindChild(name); }
    int StepCount() const {
        if (one) return one->levelStepCount;
        if (two) return two->levelStepCount;
        return three ? three->levelStepCount : 0;
    }

    // Reports and sounds in the order they happened: "(g,a)" and the sound's id.
    std::vector<std::string> Story() const {
        std::vector<std::string> out;
        for (const auto& e : trace.events()) {
            if (e["ev"] == "milestone")
                out.push_back("(" + std::to_string(e["group"].get<int>()) + "," +
                              std::to_string(e["action"].get<int>()) + ")");
            else if (e["ev"] == "sound" && e["op"] == "play")
                out.push_back(e["id"].get<std::string>());
        }
        return out;
    }

private:
    template <class Script>
    Script& AddScript(const std::vector<int>& layout) {
        auto groups = BuildChecklist(world, layout);
        return levelManager->AddComponentWith<Script>([&](Script& s) {
            s.allGroups = groups;
            s.levelWinPanel = winPanel->handle();
        });
    }
};

}  // namespace lh::test
