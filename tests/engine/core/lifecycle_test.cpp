/*
 * Runs small worlds frame by frame and compares what their objects went through with the expected
 * order and counts. A recording component appends each lifecycle call to one global list, which
 * the tests clear between phases so that a comparison covers just the frames since. Later tests
 * check poses under a parent, layer limits and handles whose object is gone. Time matters
 * throughout: a frame's length decides how many fixed steps run in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace lh {
namespace {

std::vector<std::string> gEvents;

class Recorder : public Component {
public:
    std::string id;
    void Awake() override { gEvents.push_back(id + ".Awake"); }
    void Start() override { gEvents.push_back(id + ".Start"); }
    void Update() override { gEvents.push_back(id + ".Update"); }
    void FixedUpdate() override { gEvents.push_back(id + ".Fixed"); }
    void OnDestroy() override { gEvents.push_back(id + ".Destroy"); }
};

// The id has to be set in the callback and not on the returned reference: Awake has already run by
// the time the call returns, and would have recorded an empty id.
Recorder& Add(GameObject& o, const std::string& id) {
    return o.AddComponentWith<Recorder>([&](Recorder& r) { r.id = id; });
}

class Lifecycle : public ::testing::Test {
protected:
    // The list is global and keeps what an earlier test recorded, so each test of this fixture
    // starts by emptying it.
    void SetUp() override { gEvents.clear(); }
};

TEST_F(Lifecycle, SceneAwakesAllBeforeAnyStartAndStartsBeforeFirstUpdate) {
    World world;
    world.RegisterScene(0, "S", [](World& w) {
        Add(w.CreateObject("a"), "a");
        Add(w.CreateObject("b"), "b");
    });
    world.LoadSceneNow("S");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    gEvents.clear();
    // One frame of 0.02 s holds exactly one fixed step, so each recorder shows a single Fixed
    // between its Start and its Update.
    world.Frame(0.02);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Start", "b.Start", "a.Fixed", "b.Fixed",
                                                 "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, LateObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    World world;
    world.Frame(0.005);
    GameObject& o = world.CreateObject("late");
    Add(o, "late");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late.Awake"}));
    world.Frame(0.005);  // under one fixed step: no FixedUpdate
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late.Awake", "late.Start", "late.Update"}));
}

TEST_F(Lifecycle, NoFixedStepsWhilePausedAndInactiveObjectsGetNoUpdate) {
    World world;
    GameObject& o = world.CreateObject("o");
    Add(o, "o");
    world.SetTimeScale(0);
    // A second advanced in default frames of 1/60 s gives 60 updates. A time scale of 0 stops the
    // fixed steps but not the updates.
    world.Advance(1.0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "o.Fixed"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "o.Update"), 60);
    world.SetTimeScale(1);
    gEvents.clear();
    // 0.1 s at 0.02 s a step makes 5 fixed steps; the paused second before it left none owing.
    world.Frame(0.1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "o.Fixed"), 5);
    o.SetActive(false);
    gEvents.clear();
    world.Frame(0.1);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameWithChildrenAndHandles) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    Add(parent, "p");
    Add(child, "c");
    world.Frame(0.01);
    // Handles are taken while both objects live, since the references parent and child must not be
    // used once the frame has destroyed them.
    Handle<GameObject> hp = parent.handle(), hc = child.handle();

    // Destroy during an Update: the rest of the frame still sees the object.
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            // The killer outlives its victim and is updated again in the test's last frame, where
            // an uncleared pointer would lead to a destroyed object.
            if (!victim) return;
            Destroy(*victim);
            sawAlive = victim->handle().alive();
            victim = nullptr;  // gone at the end of this frame
        }
    };
    Killer& k = world.CreateObject("killer").AddComponent<Killer>();
    k.victim = &parent;
    gEvents.clear();
    world.Frame(0.01);
    EXPECT_TRUE(k.sawAlive);
    EXPECT_FALSE(hp.alive());
    EXPECT_FALSE(hc.alive());
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "c.Destroy"), gEvents.end());
    gEvents.clear();
    world.Frame(0.01);
    // The killer records nothing, so an empty list means the destroyed pair got no further calls.
    EXPECT_TRUE(gEvents.empty());
}

TEST(Transform, SetParentKeepsWorldPoseAndChildFollowsParent) {
    World world;
    GameObject& p = world.CreateObject("p");
    p.SetPosition({1, 2, 3});
    p.SetEulerAngles({0, 90, 0});
    GameObject& c = world.CreateObject("c");
    c.SetPosition({1, 2, 4});  // one metre in front of the parent's old forward
    c.SetParent(&p);
    EXPECT_TRUE(NearlyEqual(c.position(), {1, 2, 4}, 1e-4f));
    // Parent faces +X now, so the child sits one metre to its left: local (-1, 0, 0).
    EXPECT_TRUE(NearlyEqual(c.localPosition(), {-1, 0, 0}, 1e-4f));
    p.SetPosition({0, 0, 0});
    // The local offset (-1, 0, 0) turned by the parent's 90 degree yaw points along +Z, which
    // gives (0, 0, 1) from the origin.
    EXPECT_TRUE(NearlyEqual(c.position(), {0, 0, 1}, 1e-4f));
    const unsigned long v = c.poseVersion();
    p.SetPosition({0, 1, 0});
    // Just the parent moved, yet the child's version must rise, because its world pose changed
    // with it.
    EXPECT_GT(c.poseVersion(), v);
}

TEST(Transform, BadLayerIsRefusedAndKept) {
    World world;
    GameObject& o = world.CreateObject("o");
    o.SetLayer(8);
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.layer(), 8);
}

TEST(HandleDeathTest, ADeadHandleFollowedFailsLoudlyNamingItsType) {
    // The statement runs in a child process that is expected to die, so the test itself goes on to
    // the next check.
    EXPECT_DEATH(
        {
            World world;
            GameObject& o = world.CreateObject("gone");
            Handle<GameObject> h = o.handle();
            Destroy(o);
            world.Frame(0.01);
            h->SetActive(true);
        },
        "Handle<lh::GameObject> used after its object was destroyed");
    // A handle that never had an object fails with the same message as one whose object was
    // destroyed.
    Handle<Component> never;
    EXPECT_DEATH(never->enabled(), "Handle<lh::Component> used after");
}

}  // namespace
}  // namespace lh
