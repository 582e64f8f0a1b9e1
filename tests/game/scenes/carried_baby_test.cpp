// The baby carried through the real house: held low and to the side of the view so the way
// ahead stays in sight, and lit by the light that travels with the view while it is carried.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "game/baby/baby_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

constexpr float kMinDegreesOffCentre = 20.0f;  // the baby's middle, from the view's centre

using CarriedBabyTest = SceneTest;

TEST_F(CarriedBabyTest, HeldLowAndToTheSideAndLitWhileCarried) {
    Load(1);
    world.Advance(1.2,
                  kFrame);  // the furniture goes out of the ray's reach until a baby is carried
    PlayerController& player = *PlayerController::instance;
    Interact& interact = *PlayerViewInteract();
    BabyController& baby = *world.FindComponent<BabyController>();
    GameObject& babyRoot = baby.gameObject();
    Light* lamp = interact.viewLight.get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->enabled());

    Vec3 stand = babyRoot.position() + Vec3(0.6f, 0, 0.6f);
    stand.y = 0.76f;
    player.TeleportTo(stand, 225);
    Run(1);
    player.AimAt(babyRoot.position() + babyRoot.rotation() * baby.bodyBoxCollider->center());
    Run(2);
    ASSERT_EQ(interact.Describe()["label"], "Pickup the Baby")
        << interact.Describe().dump() << " baby at " << babyRoot.position().x << ","
        << babyRoot.position().y << "," << babyRoot.position().z;
    Press("Jump");
    world.Advance(0.5, kFrame);
    ASSERT_TRUE(baby.isPicked);
    EXPECT_TRUE(lamp->enabled());

    // Level the view: the baby's middle sits right of and below the line of sight, well off it.
    player.AimAt(player.gameObject().child(0)->position() + player.gameObject().forward());
    world.Advance(0.3, kFrame);
    const GameObject& view = *player.gameObject().child(0);
    const Vec3 middle = babyRoot.position() + babyRoot.rotation() * baby.bodyBoxCollider->center();
    const Vec3 inView = Vec3(glm::inverse(view.localToWorld()) * Vec4(middle, 1));
    EXPECT_GT(inView.x, 0.05f);
    EXPECT_LT(inView.y, -0.1f);
    const float off = glm::degrees(std::acos(glm::normalize(inView).z));
    EXPECT_GT(off, kMinDegreesOffCentre);

    Press("Sprint");  // let go: the light goes out with the hands empty
    EXPECT_FALSE(interact.isCarryingBaby);
    EXPECT_FALSE(lamp->enabled());
}

}  // namespace
}  // namespace lh::test
