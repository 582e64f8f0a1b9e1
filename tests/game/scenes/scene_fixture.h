#pragma once
// The game's scenes in a headless test world: scene 0 first (its service singletons), then the
// scene under test, as a player arriving from the menu would.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/net/web_host.h"
#include "engine/storage/settings.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_menu_scene.h"

namespace lh::test {

class SceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Settings::Open(":memory:");
        // Nothing listens here: the ads switch's fetch fails at once instead of going out.
        SetWebHost("http://127.0.0.1:9/");
        RegisterMainMenuScene(world);
        RegisterLevelScenes(world);
    }
    void TearDown() override { Settings::Close(); }

    void Load(int index) {
        ASSERT_TRUE(world.LoadSceneNow("0"));
        if (index != 0) {
            ASSERT_TRUE(world.LoadSceneNow(std::to_string(index)));
        }
        Run(2);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    GameObject& Find(const std::string& name) {
        GameObject* o = world.Find(name);
        if (!o) ADD_FAILURE() << "no object named " << name;
        static GameObject* none = nullptr;
        return o ? *o : *none;
    }

    World world;
};

}  // namespace lh::test
