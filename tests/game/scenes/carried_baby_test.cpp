// The baby carried through the real house: held low and to the side of the view so the way
// ahead stays in sight, and lit by the light that travels with the view while it is carried.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/baby/baby_controller.h"
#include "game/house/house_kit.h"
#include "game/house/house_layout.h"
#include "game/player/hold_clearance.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

constexpr float kMinDegreesOffCentre = 20.0f;  // the baby's middle, from the view's centre
constexpr float kInOnePiece = 0.5f;  // metres from the baby's pivot to any of its parts, at most

class CarriedBabyTest : public SceneTest {
protected:
    // Level one with the view on the baby where it starts, from beside it.
    BabyController& AimAtTheBaby() {
        Load(1);
        // The furniture goes out of the ray's reach until a baby is carried.
        world.Advance(1.2, kFrame);
        PlayerController& player = *PlayerController::instance;
        BabyController& baby = *world.FindComponent<BabyController>();
        GameObject& root = baby.gameObject();
        Vec3 stand = root.position() + Vec3(0.6f, 0, 0.6f);
        stand.y = 0.76f;
        player.TeleportTo(stand, 225);
        Run(1);
        player.AimAt(root.position() + root.rotation() * baby.bodyBoxCollider->center());
        Run(2);
        return baby;
    }
    // The same, and the baby picked up, the view level.
    BabyController& PickUpTheBaby() {
        BabyController& baby = AimAtTheBaby();
        Press("Jump");
        world.Advance(0.5, kFrame);
        return baby;
    }
};

// How far a part of the baby reaches from its collider's centre at most, and along world +Z.
float Reach(const Collider& c) {
    if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) return s->radius();
    if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c))
        return std::max(k->radius(), k->height() / 2);
    if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) return glm::length(b->size()) / 2;
    return 0;
}
float ReachAlongZ(const Collider& c) {
    const glm::mat3 axes(c.gameObject().localToWorld());
    auto along = [&](int i) { return std::abs(glm::normalize(axes[i]).z); };
    if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) return s->radius();
    if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c))
        return k->radius() + along(1) * std::max(0.0f, k->height() / 2 - k->radius());
    if (const auto* b = dynamic_cast<const BoxCollider*>(&c))
        return along(0) * b->size().x / 2 + along(1) * b->size().y / 2 + along(2) * b->size().z / 2;
    return 0;
}

TEST_F(CarriedBabyTest, HeldLowAndToTheSideAndLitWhileCarried) {
    BabyController& baby = AimAtTheBaby();
    PlayerController& player = *PlayerController::instance;
    Interact& interact = *PlayerViewInteract();
    GameObject& babyRoot = baby.gameObject();
    Light* lamp = interact.viewLight.get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->enabled());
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

// Walking up to a wall with the baby in the arms, straight on or at a slant, it never shows
// inside the wall: each of its parts is either on the room's side of the wall or out of the
// view (drawn back below it), on a 16:9 screen and a phone's wider one, and it stays in one
// piece. In the open it is carried where it was.
TEST_F(CarriedBabyTest, NeverShowsInsideAWallThePlayerStandsAgainst) {
    BabyController& baby = PickUpTheBaby();
    ASSERT_TRUE(baby.isPicked);
    PlayerController& player = *PlayerController::instance;
    GameObject& view = *player.gameObject().child(0);
    const HoldClearance& hold = *Find("babyPos").GetComponent<HoldClearance>();
    const Camera& camera = *view.GetComponent<Camera>();
    const float tanV = std::tan(glm::radians(camera.fieldOfView / 2));
    // The kitchen's north wall, its face on the kitchen's side.
    const float wallFace = house::kKitchenNorthZ - HouseKit::kWall / 2;
    constexpr float kX = 2.75f;  // under the kitchen's light switch
    auto standAndLook = [&](float z, float yaw) {
        player.TeleportTo({kX, 0.76f, z}, yaw);
        const float y = glm::radians(yaw);
        player.AimAt(view.position() + Vec3(std::sin(y), 0, std::cos(y)));
        world.Advance(0.4, kFrame);
    };
    // From the middle of the kitchen, walking at the wall until `gap` from it (or against it).
    auto walkUpTo = [&](float gap, float yaw) {
        standAndLook(wallFace - 1.4f, yaw);
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        for (int i = 0; i < 180 && player.gameObject().position().z < wallFace - gap; ++i) Run(1);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        world.Advance(0.3, kFrame);
    };

    standAndLook(2.0f, 0);  // the wall 2.5 m ahead
    EXPECT_EQ(hold.tuck(), 0.0f);
    EXPECT_EQ(hold.gameObject().localPosition(), hold.restPosition);

    int drawnBack = 0;
    for (const float gap : {0.29f, 0.4f, 0.55f, 0.7f, 0.9f}) {
        for (const float yaw : {0.0f, 30.0f, -30.0f}) {
            SCOPED_TRACE("gap " + std::to_string(gap) + " yaw " + std::to_string(yaw));
            walkUpTo(gap, yaw);
            drawnBack += hold.tuck() > 0;
            const Mat4 toView = glm::inverse(view.localToWorld());
            for (const Collider* c : baby.gameObject().GetComponentsInChildren<Collider>()) {
                const Vec3 centre = Vec3(c->gameObject().localToWorld() * Vec4(c->center(), 1));
                // In one piece: no part left behind on the wall.
                EXPECT_LT(glm::distance(centre, baby.gameObject().position()), kInOnePiece)
                    << c->gameObject().name();
                if (centre.z + ReachAlongZ(*c) <= wallFace + 0.005f) continue;  // room's side
                const float r = Reach(*c);
                // Past the wall's face: then it must be out of the view.
                const Vec3 v = Vec3(toView * Vec4(centre, 1));
                const bool behind = v.z + r < camera.nearClip;
                const bool below = v.z > 0 && (v.y + r) / v.z < -tanV;
                for (const float aspect : {16.0f / 9.0f, 844.0f / 390.0f}) {
                    const float tanH = tanV * aspect;
                    const bool aside = v.z > 0 && (std::abs(v.x) - r) / v.z > tanH;
                    EXPECT_TRUE(behind || below || aside)
                        << c->gameObject().name() << " shows in the wall at view " << v.x << ", "
                        << v.y << ", " << v.z << " aspect " << aspect;
                }
            }
        }
    }
    EXPECT_GT(drawnBack, 0) << "close to the wall the baby was drawn back";

    standAndLook(2.0f, 0);  // back in the open, it comes back to where it is carried
    world.Advance(1.0, kFrame);
    EXPECT_EQ(hold.tuck(), 0.0f);
}

}  // namespace
}  // namespace lh::test
