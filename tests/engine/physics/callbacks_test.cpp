/*
 * Steps small worlds and checks which trigger and contact callbacks reach which objects, and how
 * often. A test builds its objects with the scene helpers, adds ContactRecorder components, lets
 * time pass with Advance, then reads the recorded calls and the positions reached. Hooks set on a
 * recorder run in the middle of delivery, which is how scene loads, destruction and layer changes
 * are tried at the most awkward moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_scene.h"
#include "recorder.h"

namespace lh {
namespace {

using test::ContactRecorder;
using test::DynamicBall;
using test::Floor;
using test::StaticBox;

// The unit box spans x from -0.5 to 0.5, so the mover is outside at -3 and 3 and inside at 0 and
// 0.3. It is kinematic so that it stays where SetPosition puts it instead of falling out of the
// volume.
TEST(TriggerEntry, OncePerEntryToBothObjectsAndAgainAfterLeaving) {
    World w;
    GameObject& volume = StaticBox(w, "Volume", Vec3(0, 1, 0), Vec3(1));
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& inVolume = volume.AddComponent<ContactRecorder>();
    Rigidbody& mover = DynamicBall(w, "Mover", Vec3(-3, 1, 0), 0.2f);
    mover.SetKinematic(true);
    auto& inMover = mover.gameObject().AddComponent<ContactRecorder>();
    Collider* moverCollider = mover.GetComponent<SphereCollider>();

    mover.gameObject().SetPosition(Vec3(0, 1, 0));
    w.Advance(0.5);  // staying inside sends nothing more
    // An ASSERT, since reading triggers[0] from an empty vector would be undefined.
    ASSERT_EQ(inVolume.triggers.size(), 1u);
    EXPECT_EQ(inVolume.triggers[0], moverCollider);
    ASSERT_EQ(inMover.triggers.size(), 1u);
    EXPECT_EQ(inMover.triggers[0], volume.GetComponent<BoxCollider>());
    EXPECT_TRUE(inVolume.contacts.empty());  // triggers never report contacts

    mover.gameObject().SetPosition(Vec3(3, 1, 0));
    w.Advance(0.2);
    EXPECT_EQ(inVolume.triggers.size(), 1u);  // leaving sends nothing
    mover.gameObject().SetPosition(Vec3(0.3f, 1, 0));
    w.Advance(0.2);
    EXPECT_EQ(inVolume.triggers.size(), 2u);

    // A disabled trigger lets go; enabled again it reports the body still inside.
    volume.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Advance(0.1);
    volume.GetComponent<BoxCollider>()->SetEnabled(true);
    w.Advance(0.1);
    EXPECT_EQ(inVolume.triggers.size(), 3u);
}

// LoadSceneNow runs inside the volume's own callback, while the mover's half of the same trigger
// pair has not been sent. The mover is destroyed by then, so delivery has to drop its half rather
// than call into a dead object.
TEST(TriggerEntry, AVolumeThatLoadsASceneAtOnceSendsNothingToTheBodyItUnloaded) {
    World w;
    w.RegisterScene(0, "Empty", [](World&) {});
    // The volume survives the scene change its own callback makes; the body does not.
    GameObject& volume = StaticBox(w, "Volume", Vec3(0, 1, 0), Vec3(1));
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    DontDestroyOnLoad(volume);
    auto& inVolume = volume.AddComponent<ContactRecorder>();
    Rigidbody& mover = DynamicBall(w, "Mover", Vec3(0, 1, 0), 0.2f);
    mover.SetKinematic(true);
    // Counted in a local because the mover's recorder is destroyed with the mover, so its vectors
    // could not be read after the load. The volume's recorder can be, as the volume is kept.
    int moverCalls = 0;
    mover.gameObject().AddComponent<ContactRecorder>().onTrigger = [&](Collider&) { ++moverCalls; };
    inVolume.onTrigger = [&](Collider&) { w.LoadSceneNow("Empty"); };
    w.Advance(0.1);
    EXPECT_EQ(inVolume.triggers.size(), 1u);
    EXPECT_EQ(moverCalls, 0);
    EXPECT_EQ(w.Find("Mover"), nullptr);
}

TEST(Contacts, DroppedBodyFallsLandsAndReportsItsContactOnce) {
    World w;
    GameObject& floor = Floor(w);
    auto& onFloor = floor.AddComponent<ContactRecorder>();
    // The centre starts at 1.2 and rests at the radius, 0.1, so the ball drops 1.1 m. At 9.8 m/s²
    // that takes about 0.47 s: still in the air after the first 0.25 s, long since down after 2 s
    // more.
    Rigidbody& ball = DynamicBall(w, "Bottle", Vec3(0, 1.2f, 0), 0.1f);
    auto& onBall = ball.gameObject().AddComponent<ContactRecorder>();

    w.Advance(0.25);
    EXPECT_LT(ball.gameObject().position().y, 1.0f);  // falling
    EXPECT_LT(ball.velocity().y, -1.0f);
    EXPECT_TRUE(onBall.contacts.empty());
    w.Advance(2.0);
    EXPECT_NEAR(ball.gameObject().position().y, 0.1f, 0.02f);  // resting on the floor
    ASSERT_EQ(onBall.contacts.size(), 1u);
    // A Collision describes the other side as seen by the receiver. The ball is told of the floor,
    // which has no Rigidbody, with a normal pointing up; the floor is told of the ball, with the
    // normal reversed.
    const Collision& c = onBall.contacts[0];
    EXPECT_EQ(c.object, &floor);
    EXPECT_EQ(c.collider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_GT(c.normal.y, 0.9f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.02f);
    ASSERT_EQ(onFloor.contacts.size(), 1u);
    EXPECT_EQ(onFloor.contacts[0].object, &ball.gameObject());
    EXPECT_EQ(onFloor.contacts[0].rigidbody, &ball);
    EXPECT_LT(onFloor.contacts[0].normal.y, -0.9f);
}

TEST(Contacts, IgnoredLayersPassThroughAndRaysStillHit) {
    World w;
    Floor(w).SetLayer(3);
    Rigidbody& ball = DynamicBall(w, "Ghost", Vec3(0, 1, 0));
    ball.gameObject().SetLayer(5);
    auto& rec = ball.gameObject().AddComponent<ContactRecorder>();
    // Set as (5, 3) and read back as (3, 5): the order of the pair must not matter.
    Physics::IgnoreLayerCollision(5, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 5));
    w.Advance(1.0);
    EXPECT_LT(ball.gameObject().position().y, -1.0f);
    EXPECT_TRUE(rec.contacts.empty());
    // The mask holds layer 3 alone, so the hit can only be the floor. Ignoring a pair of layers
    // affects contacts, not rays.
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 5, 0), -kUp, 10, 1 << 3));
    Physics::IgnoreLayerCollision(-1, 3);  // bad layer: logged and ignored
}

TEST(Contacts, CallbacksMayDestroyRelayerAndReparentDuringDelivery) {
    World w;
    Floor(w);
    // Three balls land in the same step; the first one's callback destroys the second,
    // moves the third to an ignored layer and disables its own collider.
    Rigidbody& a = DynamicBall(w, "A", Vec3(-1, 0.5f, 0));
    Rigidbody& b = DynamicBall(w, "B", Vec3(0, 0.5f, 0));
    Rigidbody& c = DynamicBall(w, "C", Vec3(1, 0.5f, 0));
    std::vector<std::string> order;
    for (Rigidbody* r : {&a, &b, &c}) {
        auto& rec = r->gameObject().AddComponent<ContactRecorder>();
        // r is captured by value because the loop variable is gone by the time the hook runs.
        rec.onContact = [&, r](const Collision&) { order.push_back(r->gameObject().name()); };
    }
    GameObject& holder = w.CreateObject("Holder");
    // Replaces the hook the loop gave A; the recorder itself stays.
    a.gameObject().GetComponent<ContactRecorder>()->onContact = [&](const Collision&) {
        order.push_back("A");
        // Destruction waits for the end of the frame, so B is still alive for its own callback in
        // this delivery and appears second in the order.
        Destroy(b.gameObject());
        c.gameObject().SetLayer(7);
        a.GetComponent<SphereCollider>()->SetEnabled(false);
        a.gameObject().SetParent(&holder);
    };
    // C starts on layer 0 like the floor and so lands first. The ignored pair takes effect for it
    // only once A's hook has moved it to layer 7.
    Physics::IgnoreLayerCollision(7, 0);
    w.Advance(1.5);
    // Delivery follows creation order; B was destroyed at the end of that frame.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "A");
    EXPECT_EQ(order[1], "B");
    EXPECT_EQ(std::count(order.begin(), order.end(), "A"), 1);
    EXPECT_EQ(w.Find("B"), nullptr);
    EXPECT_LT(c.gameObject().position().y, -0.5f);  // fell through once re-layered
    EXPECT_LT(a.gameObject().position().y, -0.5f);  // no collider left
    EXPECT_EQ(a.gameObject().parent(), &holder);
    auto dump = w.Dump();
    // A and C keep their bodies; B's must have gone with its object, and the floor never had one.
    EXPECT_EQ(dump["physics"]["bodies"], 2);
}

}  // namespace
}  // namespace lh
