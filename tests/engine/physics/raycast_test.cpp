/*
 * Checks rays and box queries against colliders that have just been changed. The tests cast, alter
 * a layer, flag, transform or parent, and cast again, mostly without advancing the world, so a
 * query has to take up pending changes by itself. Distances are chosen so that the box expected to
 * be hit is the nearest one left in the ray's path.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_scene.h"

namespace lh {
namespace {

using test::StaticBox;

// Masks carry one bit per layer, so this layer is selected by 1 << 8.
constexpr int kAimLayer = 8;

TEST(Raycast, MaskLayerChangeAndEnablingTakeEffectAtOnce) {
    World w;
    GameObject& near = StaticBox(w, "Near", Vec3(0, 0, 2), Vec3(1), kAimLayer);
    GameObject& far = StaticBox(w, "Far", Vec3(0, 0, 5), Vec3(1), kAimLayer);
    const int aim = 1 << kAimLayer;
    RaycastHit hit;

    // The near box is centred at z = 2 with size 1, so its front face is at 1.5 and its normal
    // points back at the ray's origin. The 1.4 long ray further down stops just short of that
    // face.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, aim, &hit));
    EXPECT_EQ(hit.object, &near);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_TRUE(NearlyEqual(hit.normal, Vec3(0, 0, -1), 1e-3f));
    EXPECT_TRUE(NearlyEqual(hit.point, Vec3(0, 0, 1.5f), 1e-3f));

    // Too short, then the near box leaves the mask's layer: the far one is hit, no step run.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, 1.4f, aim, &hit));
    near.SetLayer(0);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, aim, &hit));
    EXPECT_EQ(hit.object, &far);
    // The near box left the aim layer, not the world: a mask of all layers finds it again.
    EXPECT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &near);

    // Disabled colliders and inactive objects are not hit either.
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &far);
    far.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, 10, kAllLayers, &hit));
}

TEST(Raycast, ColliderOnChildOfBodyNamesTheBodyObject) {
    World w;
    GameObject& baby = w.CreateObject("Baby");
    baby.SetPosition(Vec3(0, 0, 3));
    // The position is a world one even with a parent. Were it relative to Baby, the head would sit
    // at z = 6, out of reach of the rays of length 5.
    GameObject& head = StaticBox(w, "Head", Vec3(0, 0, 3), Vec3(0.4f), kAimLayer, &baby);
    GameObject& lamp = StaticBox(w, "Lamp", Vec3(2, 0, 3), Vec3(0.4f), kAimLayer);
    // Added after its child's collider: the body claims it.
    Rigidbody& rb = baby.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.SetKinematic(true); });

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 5, kAllLayers, &hit));
    // A hit names the collider that was struck, but its object is the one holding the body. The
    // lamp, which has no body above it, is reported as its own object.
    EXPECT_EQ(hit.collider, head.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.object, &baby);
    ASSERT_TRUE(Physics::Raycast(Vec3(2, 0, 0), kForward, 5, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &lamp);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Mask per collider: the child's own layer counts.
    head.SetLayer(0);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, 5, 1 << kAimLayer, &hit));
}

TEST(Raycast, TriggersAreNeverHit) {
    World w;
    GameObject& volume = StaticBox(w, "Volume", Vec3(0, 0, 2), Vec3(1));
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& wall = StaticBox(w, "Wall", Vec3(0, 0, 4), Vec3(1));
    RaycastHit hit;
    // The volume is nearer than the wall, so hitting the wall shows that the ray went through.
    // Clearing the trigger flag makes the volume solid again for the next ray.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &wall);
    volume.GetComponent<BoxCollider>()->SetTrigger(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, 10, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &volume);
}

TEST(AnyColliderNear, FindsSolidLiveCollidersOfTheMasksLayersWhereverTheyAreNow) {
    World w;
    const int aim = 1 << kAimLayer;
    const Vec3 lo(-0.5f, -0.5f, 1), hi(0.5f, 0.5f, 3);  // a box ahead of the origin
    GameObject& wall = StaticBox(w, "Wall", Vec3(0, 0, 2), Vec3(1));
    EXPECT_TRUE(Physics::AnyColliderNear(lo, hi, kAllLayers));
    EXPECT_FALSE(Physics::AnyColliderNear(lo, hi, aim)) << "the wall is on another layer";
    GameObject& item = StaticBox(w, "Item", Vec3(0, 0, 5), Vec3(0.2f), kAimLayer);
    EXPECT_FALSE(Physics::AnyColliderNear(lo, hi, aim)) << "out of the box";
    // Half of the size 0.2 puts the item's left edge at x = 0.45, inside the limit of 0.5,
    // although its centre is outside. Overlap counts, not the centre.
    item.SetPosition(Vec3(0.55f, 0, 2));  // its edge reaches into the box
    EXPECT_TRUE(Physics::AnyColliderNear(lo, hi, aim));
    item.GetComponent<BoxCollider>()->SetTrigger(true);
    EXPECT_FALSE(Physics::AnyColliderNear(lo, hi, aim));
    item.GetComponent<BoxCollider>()->SetTrigger(false);
    item.SetActive(false);
    EXPECT_FALSE(Physics::AnyColliderNear(lo, hi, aim));
    // A body counts by the layers of its own colliders.
    Rigidbody& ball = test::DynamicBall(w, "Ball", Vec3(0, 0, 2));
    // The ball sits in the middle of the queried box and shares it with the wall, but the wall is
    // on layer 0, so a hit with the aim mask can only come from the ball.
    ball.gameObject().SetLayer(kAimLayer);
    w.Frame(0.02);  // one physics step puts the body in the world
    EXPECT_TRUE(Physics::AnyColliderNear(lo, hi, aim));
    wall.SetActive(false);
    ball.gameObject().SetLayer(0);
    EXPECT_FALSE(Physics::AnyColliderNear(lo, hi, aim));
}

TEST(Raycast, StaticCollidersFollowTheirTransformBeforeTheNextRay) {
    World w;
    GameObject& hinge = w.CreateObject("DoorHinge");
    GameObject& door = StaticBox(w, "Door", Vec3(0.5f, 0, 2), Vec3(1, 2, 0.05f), 0, &hinge);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 0, 0), kForward, 5, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &door);
    // Swing the door open by turning its parent: the ray now passes.
    hinge.SetEulerAngles(Vec3(0, -90, 0));
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 0, 0), kForward, 5, kAllLayers, &hit));
    hinge.SetEulerAngles(Vec3(0));
    EXPECT_TRUE(Physics::Raycast(Vec3(0.5f, 0, 0), kForward, 5, kAllLayers, &hit));
}

// A never lies on either ray; it is there so that a rebuild and a plain move are pending together.
// B spans x from 1.5 to 2.5 before the move and from 3.5 to 4.5 after it, so a B left behind would
// fail both of the last two rays.
TEST(Raycast, EveryMovedColliderFollowsEvenWhenAnotherIsRebuiltForItsScale) {
    World w;
    GameObject& a = StaticBox(w, "A", Vec3(-2, 0, 2), Vec3(1), 0);
    GameObject& b = StaticBox(w, "B", Vec3(2, 0, 2), Vec3(1), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(2, 0, 0), kForward, 5, kAllLayers, &hit));
    // In one frame A is scaled (its shape is rebuilt) and B moves aside.
    a.SetLocalScale(Vec3(2));
    b.SetPosition(Vec3(4, 0, 2));
    EXPECT_FALSE(Physics::Raycast(Vec3(2, 0, 0), kForward, 5, kAllLayers, &hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(4, 0, 0), kForward, 5, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &b);
}

TEST(Raycast, BadArgumentsHitNothing) {
    World w;
    StaticBox(w, "Box", Vec3(0, 0, 2), Vec3(1));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 10, kAllLayers, &hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, -1, kAllLayers, &hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(NAN, 0, 1), 10, kAllLayers, &hit));
    // A direction need not have unit length and the distance may be infinite; only a zero or NaN
    // direction and a negative length are refused.
    EXPECT_TRUE(Physics::Raycast(Vec3(0), kForward * 7.0f, INFINITY, kAllLayers, &hit));
}

}  // namespace
}  // namespace lh
