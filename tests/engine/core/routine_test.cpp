#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace lh {
namespace {

class Host : public Component {};

Routine Sequence(std::vector<double>* marks) {
    marks->push_back(Time::time());
    co_await WaitForSeconds(1.0);
    marks->push_back(Time::time());
    co_await NextFrame();
    marks->push_back(Time::time());
}

TEST(Routine, RunsToFirstWaitAtOnceThenWaitsGameTime) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    std::vector<double> marks;
    h.StartCoroutine(Sequence(&marks));
    ASSERT_EQ(marks.size(), 1u);
    world.Advance(0.5);
    EXPECT_EQ(marks.size(), 1u);
    world.Advance(0.5);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[1], 1.0, 1e-6);
    world.Frame(1.0 / 60);
    EXPECT_EQ(marks.size(), 3u);
}

TEST(Routine, WaitsAndDelayedCallsStandStillWhilePaused) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    std::vector<double> marks;
    int calls = 0;
    h.StartCoroutine(Sequence(&marks));
    h.Invoke([&] { ++calls; }, 0.5f);
    world.SetTimeScale(0);
    world.Advance(5.0);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_EQ(calls, 0);
    world.SetTimeScale(1);
    world.Advance(0.5);
    EXPECT_EQ(calls, 1);
    world.Advance(0.6);
    EXPECT_EQ(marks.size(), 3u);
}

TEST(Routine, AHoldStopsGameTimeWithoutClobberingTheLevelsPause) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    int calls = 0;
    h.Invoke([&] { ++calls; }, 0.5f);
    // An ad holds time; meanwhile the level pauses; the ad's release leaves the pause alone.
    world.HoldTime("ad");
    world.Advance(1.0);
    EXPECT_EQ(world.time(), 0);
    world.SetTimeScale(0);
    world.ReleaseTime("ad");
    world.Advance(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(world.timeHeld());
    // Two holders: time runs again only when both have let go, at the level's own scale.
    world.SetTimeScale(1);
    world.HoldTime("ad");
    world.HoldTime("focus");
    world.ReleaseTime("ad");
    world.Advance(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.effectiveTimeScale(), 0);
    world.ReleaseTime("focus");
    world.Advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(world.time(), 0.5, 1e-6);
}

TEST(Routine, RealtimeWaitIgnoresPause) {
    World world;
    double clock = 0;
    world.SetRealtimeSource([&] { return clock; });
    Host& h = world.CreateObject("h").AddComponent<Host>();
    bool done = false;
    h.StartCoroutine([](bool* d) -> Routine {
        co_await WaitForSecondsRealtime(1.0);
        *d = true;
    }(&done));
    world.SetTimeScale(0);
    clock = 1.0;
    world.Frame(1.0);
    EXPECT_TRUE(done);
}

Routine Child(int* step) {
    co_await WaitForSeconds(0.2);
    *step = 2;
}

Routine Parent(int* step) {
    *step = 1;
    co_await Child(step);
    *step = 3;
}

TEST(Routine, AwaitedRoutineRunsToItsEndFirst) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    int step = 0;
    h.StartCoroutine(Parent(&step));
    EXPECT_EQ(step, 1);
    world.Advance(0.25);
    EXPECT_EQ(step, 3);
}

// Awaited routines that end without waiting, one after another, and one that waits two
// levels down: the parent goes on at once each time, in order, without the stack growing per
// await (a hundred thousand of them would overflow it). Symmetric transfer keeps the stack
// flat only where the compiler makes its resume a tail call, which GCC does from -O2; the
// sanitizer run (-O1, AddressSanitizer) and unoptimised builds take a count their stack holds.
#if !defined(LH_NO_SYMMETRIC_TRANSFER) && (defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__))
constexpr int kLeaves = 1000;
#else
constexpr int kLeaves = 100000;
#endif

Routine Leaf(int* count) {
    ++*count;
    co_return;
}

Routine WaitingLeaf(std::vector<int>* order) {
    order->push_back(2);
    co_await NextFrame();
    order->push_back(3);
}

Routine Middle(std::vector<int>* order) {
    co_await WaitingLeaf(order);
    order->push_back(4);
}

Routine Chain(int* count, std::vector<int>* order) {
    for (int i = 0; i < kLeaves; ++i) co_await Leaf(count);
    order->push_back(1);
    co_await Middle(order);
    order->push_back(5);
}

TEST(Routine, AwaitedRoutinesThatEndAtOnceOrWaitDeepResumeTheirParentInOrder) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    int count = 0;
    std::vector<int> order;
    h.StartCoroutine(Chain(&count, &order));
    EXPECT_EQ(count, kLeaves);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    world.Advance(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

struct Op {
    bool isDone = false;
};

Routine AwaitOp(std::shared_ptr<Op> op, bool* resumed) {
    co_await WaitForDone(op);
    *resumed = true;
}

TEST(Routine, AwaitingAnOperationKeepsItAliveAndReleasesItOnce) {
    World world;
    Host& h = world.CreateObject("h").AddComponent<Host>();
    auto op = std::make_shared<Op>();
    bool resumed = false;
    h.StartCoroutine(AwaitOp(op, &resumed));
    world.Frame(0.01);
    EXPECT_FALSE(resumed);
    op->isDone = true;
    world.Frame(0.01);
    EXPECT_TRUE(resumed);
    // Every copy the routine and its wait held is released exactly once.
    EXPECT_EQ(op.use_count(), 1);
}

TEST(Routine, EndsWithItsObjectButNotWhenDeactivated) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    std::vector<double> ma, mb;
    a.AddComponent<Host>().StartCoroutine(Sequence(&ma));
    b.AddComponent<Host>().StartCoroutine(Sequence(&mb));
    int calls = 0;
    a.GetComponent<Host>()->Invoke([&] { ++calls; }, 0.1f);
    Destroy(a);
    b.SetActive(false);
    world.Advance(2.0);
    EXPECT_EQ(ma.size(), 1u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mb.size(), 3u);
    EXPECT_EQ(world.pendingRoutineCount(), 0u);
}

TEST(RoutineDeathTest, AWaitOutsideAStartedRoutineSaysWhyItEndsTheProcess) {
    EXPECT_DEATH(
        {
            World world;
            std::vector<double> marks;
            Routine r = Sequence(&marks);
            r.handle().resume();  // not through StartCoroutine
        },
        "not started with StartCoroutine");
}

}  // namespace
}  // namespace lh
