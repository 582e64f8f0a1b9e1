/*
 * Starts tweens on objects, a camera and a light, then advances a World partway and past their
 * durations to compare values at both points. Completion callbacks bump a counter, which shows
 * whose tween finished. Pausing, destroying a target and stopping its tweens are checked the same
 * way, by what moved and who called back.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace lh {
namespace {

TEST(Tween, ReachesExactEndValuesAndCallsBackOnce) {
    World world;
    GameObject& o = world.CreateObject("o");
    Camera& cam = o.AddComponent<Camera>();
    Light& light = world.CreateObject("l").AddComponent<Light>();
    int done = 0;
    Tweens::Move(o, {1, 2, 3}, 0.5f).OnComplete([&] { ++done; });
    Tweens::FieldOfView(cam, 30, 0.5f);
    Tweens::Intensity(light, 0, 0.3f);
    world.Advance(0.25);
    EXPECT_NEAR(o.position().x, 0.5f, 0.05f);
    EXPECT_EQ(done, 0);
    // This makes 0.75 s in all, past both the 0.5 s and the 0.3 s durations, so the end values are
    // compared exactly.
    world.Advance(0.5);
    EXPECT_EQ(o.position(), Vec3(1, 2, 3));
    EXPECT_EQ(cam.fieldOfView, 30.0f);
    EXPECT_EQ(light.intensity, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

TEST(Tween, RotationTakesTheShortestWay) {
    World world;
    GameObject& o = world.CreateObject("o");
    o.SetEulerAngles({0, 350, 0});
    Tweens::Rotate(o, Vec3(0, 10, 0), 1.0f);
    world.Advance(0.5);
    // Halfway from 350 to 10 the short way is 0, not 180.
    EXPECT_NEAR(SignedDegrees(o.eulerAngles().y), 0.0f, 1.0f);
    world.Advance(0.6);
    EXPECT_NEAR(o.eulerAngles().y, 10.0f, 1e-3f);
}

TEST(Tween, PausedAndDestroyedTargets) {
    World world;
    GameObject& o = world.CreateObject("o");
    GameObject& gone = world.CreateObject("gone");
    int done = 0;
    Tweens::MoveLocal(o, {0, 1, 0}, 0.2f).OnComplete([&] { ++done; });
    // Adds 10 rather than 1, so a final count of 1 proves that only the surviving object's
    // callback ran; both would give 11.
    Tweens::Move(gone, {5, 5, 5}, 0.2f).OnComplete([&] { done += 10; });
    world.SetTimeScale(0);
    // A full second, five times the tween's length, must move nothing at time scale 0.
    world.Advance(1.0);
    EXPECT_EQ(o.localPosition(), Vec3(0));
    Destroy(gone);
    world.SetTimeScale(1);
    world.Advance(0.5);
    EXPECT_EQ(done, 1);
}

TEST(Tween, StopHaltsEveryTweenOfItsTargetOnlyWithoutCallbacks) {
    World world;
    GameObject& o = world.CreateObject("o");
    GameObject& other = world.CreateObject("other");
    int done = 0;
    Tweens::Move(o, {1, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    TweenRef turn = Tweens::Rotate(o, Vec3(0, 90, 0), 0.5f);
    Tweens::Move(other, {0, 0, 1}, 0.5f).OnComplete([&] { done += 10; });
    world.Advance(0.25);
    Tweens::Stop(o);
    EXPECT_FALSE(turn.isPlaying());
    const Vec3 stoppedAt = o.position();
    world.Advance(0.5);
    EXPECT_EQ(o.position(), stoppedAt);
    // Stopped halfway through a 90 degree turn, it should rest near 45; had it run on, it would
    // have reached 90.
    EXPECT_LT(o.eulerAngles().y, 60.0f);
    EXPECT_EQ(other.position(), Vec3(0, 0, 1));
    EXPECT_EQ(done, 10);
}

}  // namespace
}  // namespace lh
