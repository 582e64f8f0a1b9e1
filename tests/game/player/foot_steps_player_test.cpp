/*
 * Checks the footstep timer: it gathers frame time while the player walks, and at each full second
 * takes one second off and plays a clip. Tests drive the joystick axes, advance the scene, then
 * compare traced footsteps, the emitter's play count and the time left on the timer. Standing
 * still, a pause and a blocked player add nothing, while the choice of clips affects only the
 * sound.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/trace.h"
#include "player_scene.h"

namespace lh {
namespace {

using test::PlayerScene;
using test::PlayerSettings;

std::vector<double> StepTimes(const TraceRecorder& rec) {
    std::vector<double> times;
    for (const auto& e : rec.Of("footstep")) times.push_back(e["gt"].get<double>());
    return times;
}

TEST(FootStepsPlayer, StepsAtEveryFullSecondOfWalkingAndCarriesTheRest) {
    PlayerScene s;
    // Step times are compared relative to this, as building the scene may already have used some
    // time.
    const double start = s.world.time();
    TraceRecorder rec;
    s.Axis("Vertical", 1);
    s.Step(2.5);
    const auto times = StepTimes(rec);
    ASSERT_EQ(times.size(), 2u);
    // A step can only fall on a frame, so its time may be off by about one frame.
    EXPECT_NEAR(times[0] - start, 1.0, 1.5 * test::kFrame);
    EXPECT_NEAR(times[1] - start, 2.0, 1.5 * test::kFrame);
    EXPECT_NEAR(s.steps->stepTimer, 0.5, 1.5 * test::kFrame);
    EXPECT_EQ(s.emitter->playCount(), 2);

    // Standing still holds the count; walking again finishes the second.
    s.Axis("Vertical", 0);
    s.Step(3.0);
    EXPECT_EQ(rec.Of("footstep").size(), 2u);
    EXPECT_NEAR(s.steps->stepTimer, 0.5, 1.5 * test::kFrame);
    s.Axis("Horizontal", -1);
    // 0.5 s held plus 0.6 s walked passes one second, which gives the third step. A negative
    // sideways axis counts as walking too.
    s.Step(0.6);
    EXPECT_EQ(rec.Of("footstep").size(), 3u);

    // A pause holds it too: walking with frame time 0.
    const float held = s.steps->stepTimer;
    s.world.SetTimeScale(0);
    s.Step(2.0);
    EXPECT_EQ(rec.Of("footstep").size(), 3u);
    EXPECT_FLOAT_EQ(s.steps->stepTimer, held);
}

TEST(FootStepsPlayer, OneLongFrameMakesOneStepAndLeavesTheRemainder) {
    PlayerScene s;
    s.Axis("Vertical", 1);
    s.world.Frame(test::kFrame);  // the controller sees the joystick
    // Clears what the first frame added, so the long frame starts from exactly zero.
    s.steps->stepTimer = 0;
    TraceRecorder rec;
    s.world.Frame(1.7);
    EXPECT_EQ(rec.Of("footstep").size(), 1u);
    // 1.7 - 1 = 0.7 stays on the timer. Resetting it to zero at a step would lose that part.
    EXPECT_NEAR(s.steps->stepTimer, 0.7, 1e-4);
}

TEST(FootStepsPlayer, SeatedWhileWalkingKeepsStepping) {
    PlayerScene s;
    s.Axis("Vertical", 1);
    s.Step(0.5);
    s.player->isWatchingTV = true;
    TraceRecorder rec;
    // 0.5 s is already on the timer, so 2 s more bring it to 2.5 and give two steps. The blocked
    // stretch below is just as long and adds none.
    s.Step(2.0);
    EXPECT_EQ(rec.Of("footstep").size(), 2u);
    s.player->blockPlayer = true;
    s.Step(2.0);
    EXPECT_EQ(rec.Of("footstep").size(), 2u);
}

struct ClipCase {
    const char* what;
    // Clip names to look up in the bank. An empty list keeps the component's default clips, so a
    // case that wants no clips names one the bank does not have.
    std::vector<std::string> ids;
    std::set<std::string> played;  // every clip that may be heard; empty: silence
};

TEST(FootStepsPlayer, EntryZeroIsNeverPlayedAndFewerThanTwoClipsPlayNothing) {
    const ClipCase cases[] = {
        {"bank default", {}, {"footstep1", "footstep2"}},
        {"two clips: always the second", {"footstep0", "footstep2"}, {"footstep2"}},
        {"one clip: silent", {"footstep1"}, {}},
        {"no clips: silent", {"-"}, {}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerScene s(PlayerSettings{.steps = [&](FootStepsPlayer& f) {
            if (c.ids.empty()) return;  // keep the default
            f.footSteps.clear();
            for (const std::string& id : c.ids)
                if (const Clip* clip = Audio::bank().Find(id)) f.footSteps.push_back(clip);
        }});
        TraceRecorder rec;
        s.Axis("Vertical", 1);
        // Twenty seconds give 20 steps, enough picks for both default clips to turn up. An entry 0
        // that could be chosen would show as well.
        s.Step(20.0, 0.1);
        std::set<std::string> heard;
        for (const auto& e : rec.Of("footstep")) heard.insert(e["clip"].get<std::string>());
        std::set<std::string> sounded;  // what the audio package was asked to play
        for (const auto& e : rec.Of("sound"))
            if (e["op"] == "play") sounded.insert(e["id"].get<std::string>());
        EXPECT_EQ(heard, c.played);
        EXPECT_EQ(sounded, c.played);
        EXPECT_EQ(s.emitter->playCount(), c.played.empty() ? 0 : 20);
        // The timer counts on whether or not a clip can play.
        EXPECT_LT(s.steps->stepTimer, 1.0f);
    }
}

}  // namespace
}  // namespace lh
