/*
 * Exercises the teleport and aim commands in three ways: argument checks alone, a command applied
 * to a live player scene, and a parsed script driven frame by frame. Commands are looked up by
 * name in a registry that the fixture fills before each test. Results are read from the scene's
 * transforms and from the trace events a TraceRecorder collects, so each recorder is created
 * before the command whose event it must catch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/core/log.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "game/player/player_qa.h"
#include "player_scene.h"

namespace lh {
namespace {

using test::PlayerScene;

class PlayerQa : public ::testing::Test {
protected:
    void SetUp() override { RegisterPlayerQaCommands(); }
};

TEST_F(PlayerQa, ArgumentsAreCheckedWhenTheScriptIsRead) {
    struct Case {
        const char* command;
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {"teleport", {"1", "0", "-2.5", "90"}, true},
        {"teleport", {"1", "0", "2"}, false},
        {"teleport", {"1", "0", "2", "90", "5"}, false},
        {"teleport", {"1", "zero", "2", "90"}, false},
        {"teleport", {"1", "0", "2", "90deg"}, false},
        {"teleport", {"1", "0", "nan", "90"}, false},
        {"aim", {"Bed"}, true},
        {"aim", {}, false},
        {"aim", {"Bed", "Door"}, false},
    };
    for (const Case& c : cases) {
        const QaCommand* q = QaCommands::Find(c.command);
        ASSERT_NE(q, nullptr);
        // An empty result means the arguments were accepted; no scene exists here, so the check
        // works from the strings alone.
        const auto error = q->check(c.args);
        EXPECT_EQ(!error.has_value(), c.ok) << c.command << " " << testing::PrintToString(c.args)
                                            << ": " << error.value_or("accepted");
    }
}

TEST_F(PlayerQa, TeleportMovesTheBodyThroughTheMoverAndKeepsThePitch) {
    PlayerScene s;
    s.Axis("Mouse Y", -1);
    s.Step(0.2);  // looks 20 degrees down
    s.Axis("Mouse Y", 0);
    const float pitch = s.player->viewPitch();
    TraceRecorder rec;
    // The height 0.02 is just above the floor's top at 0, so the body can settle and still be
    // within the 0.05 tolerance.
    QaCommands::Find("teleport")->apply({"3", "0.02", "-4", "270"});
    s.Step(0.5);  // physics agrees: the body stays where it was put
    EXPECT_TRUE(NearlyEqual(s.body->position(), {3, 0, -4}, 0.05f));
    EXPECT_NEAR(s.body->eulerAngles().y, 270, 0.01);
    EXPECT_NEAR(s.player->viewPitch(), pitch, 1e-3);
    ASSERT_EQ(rec.Of("teleport").size(), 1u);
    EXPECT_EQ(rec.Of("teleport")[0]["yaw"], 270.0);

    s.Axis("Vertical", 1);  // and walks on from there, facing -X
    s.Step(1.0);
    // Starting near x = 3, this needs more than a metre covered in the one second of walking.
    EXPECT_LT(s.body->position().x, 2.0f);
}

TEST_F(PlayerQa, AimTurnsTheViewOntoTheObjectAndUnknownNamesAreLogged) {
    PlayerScene s;
    // The eye is about 1.6 m up, so these points need looking both down and up, and turning ahead
    // and behind.
    const Vec3 targets[] = {{2, 0.5f, 3}, {-4, 2.5f, -1}, {0.5f, 0.2f, -6}};
    for (const Vec3& t : targets) {
        GameObject& target = s.world.CreateObject("Target");
        target.SetPosition(t);
        TraceRecorder rec;
        QaCommands::Find("aim")->apply({"Target"});
        const Vec3 toTarget = glm::normalize(t - s.view->position());
        // A dot product above 0.9999 allows an error of roughly 0.8 degrees.
        EXPECT_GT(glm::dot(s.view->forward(), toTarget), 0.9999f) << t.x << " " << t.z;
        EXPECT_NEAR(s.view->eulerAngles().z, 0, 1e-3);
        EXPECT_EQ(rec.Of("aim").size(), 1u);
        // The next pass reuses the name "Target", so the old object must be gone before then or
        // the lookup could find the wrong one.
        s.world.Destroy(target);
        s.world.Frame(test::kFrame);
    }
    Log::Capture log;
    TraceRecorder rec;
    QaCommands::Find("aim")->apply({"NoSuchThing"});
    EXPECT_TRUE(log.Contains("NoSuchThing"));
    EXPECT_TRUE(rec.Of("aim").empty());
}

// The whole path a QA run takes: a script read and checked, applied against the frame loop,
// with the dump showing the player.
TEST_F(PlayerQa, ScriptTeleportsWalksAndDumpsThePlayer) {
    PlayerScene s;
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("at 0 teleport 1 0.02 1 90\n"
                     "at 0.1 axis Vertical 1\n"
                     "at 2.3 axis Vertical 0\n"
                     "at 2.6 dump Player\n",
                     s.world, error))
        << error;
    app::InputScript bad;
    EXPECT_FALSE(bad.Parse("at 0 teleport 1 2\n", s.world, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;

    TraceRecorder rec;
    // The scene has already run its settling frames, so script times are counted from here.
    const double origin = s.world.runClock();
    for (int f = 0; f < 200 && !script.finished(); ++f) {
        // Applied before the frame, so an axis change takes effect in that same frame; the
        // 200-frame cap ends the loop if the script never finishes.
        script.ApplyDue(s.world, s.world.runClock() - origin);
        s.world.Frame(test::kFrame);
    }
    const auto dumps = rec.Of("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const nlohmann::json& p = dumps[0]["player"];
    // 2.2 seconds at walking speed along +X from x = 1.
    EXPECT_NEAR(p["pos"][0].get<double>(), 1 + 2.2 * PlayerController::kWalkSpeed, 0.1);
    EXPECT_NEAR(p["pos"][2].get<double>(), 1, 0.03);
    EXPECT_NEAR(p["yaw"].get<double>(), 90, 0.01);
    // The dump comes 0.3 s after the axis returns to 0, time enough for the walk to have ended.
    EXPECT_EQ(p["walking"], false);
    EXPECT_EQ(rec.Of("footstep").size(), 2u);
}

}  // namespace
}  // namespace lh
