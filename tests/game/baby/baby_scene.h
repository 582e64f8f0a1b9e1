#pragma once
// A test level with the baby in it: the level's script and player, the view's hold point for
// the baby, and the baby built as a scene builds it.
#include <string>

#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "tests/game/fixtures/test_level.h"

namespace lh::test {

struct BabyScene {
    TestLevel level;
    World& world;
    GameObject* holdPoint = nullptr;
    GameObject* baby = nullptr;
    BabyController* controller = nullptr;

    explicit BabyScene(int number, Vec3 babyAt = {0, 0.8f, 1.0f})
        : level(number), world(level.world), holdPoint(&level.HoldPoint("babyPos")) {
        BabyBuildSettings settings;
        settings.position = babyAt;
        settings.callsForMommy = StoryOf(number).babyCallsMommy;
        baby = &BuildBaby(world, settings);
        controller = baby->GetComponent<BabyController>();
        world.RunPendingStarts();
    }

    bool State(const std::string& name) const {
        return controller->animationStateMachine->GetBool(name);
    }
};

}  // namespace lh::test
