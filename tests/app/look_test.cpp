// Turning the view by dragging, through the input script's `drag` (a virtual finger on the
// real look pad of the touch controls) into the level's player rig: the turn follows the
// distance dragged, whatever the drag's duration and the frame rate, and the player's look
// settings scale and flip it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/touch_qa.h"
#include "engine/context/app_context.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_router.h"
#include "engine/ui/virtual_fingers.h"
#include "game/player/player_controller.h"
#include "game/scenes/player_rig.h"
#include "game/settings/game_settings.h"

namespace lh::app {
namespace {

struct LookRun {
    LookRun() {
        GameSettings::Load();
        world.RegisterScene(0, "Look", [this](World& w) {
            GameObject& floor = w.CreateObject("Floor");
            floor.SetPosition({0, -0.5f, 0});
            floor.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.SetSize({40, 1, 40}); });
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            TouchControls::Create(canvas);
            player =
                BuildPlayer(w, {.position = {0, player_rig::kStandingPivot + 0.02f, 0}}).controller;
        });
        world.LoadSceneNow("Look");
        RegisterTouchQaCommands(fingers);
        for (int i = 0; i < 12; ++i) Step(1.0 / 60);  // let the capsule settle
    }
    // One frame as the app runs it: script lines, scripted fingers, the router, the frame.
    void Step(double dt) {
        script.ApplyDue(world, world.runClock() + dt);
        fingers.Step(dt);
        router.EndEvents(static_cast<float>(dt));
        world.Frame(dt);
    }

    // Plays `lines` (times relative to now) with frame times cycling through `frames` until
    // `seconds` have passed; returns the yaw and pitch input gathered meanwhile, degrees.
    Vec2 Play(const std::string& lines, const std::vector<double>& frames, double seconds) {
        std::string err;
        const double start = world.runClock();
        std::string shifted;
        std::istringstream in(lines);
        for (std::string l; std::getline(in, l);) {
            std::istringstream words(l);
            std::string at, t, rest;
            words >> at >> t;
            std::getline(words, rest);
            shifted += "at " + std::to_string(start + std::stod(t)) + rest + "\n";
        }
        EXPECT_TRUE(script.Parse(shifted, world, err)) << err;
        const Vec2 before{player->lookYaw, player->lookPitch};
        for (size_t i = 0; world.runClock() < start + seconds; ++i) Step(frames[i % frames.size()]);
        EXPECT_FALSE(fingers.busy());
        return Vec2{player->lookYaw, player->lookPitch} - before;
    }

    AppContext context;  // declared first: ends after the world
    World world;
    TouchRouter router{world};
    VirtualFingers fingers{router};
    InputScript script;
    PlayerController* player = nullptr;
};

// A quarter of the reference canvas's width, left to right across the middle.
const std::string kQuarterDrag = "at 0 drag 480 360 800 360 ";

TEST(Look, ADragTurnsByItsDistanceWhateverItsDurationAndTheFrameRate) {
    const struct {
        const char* what;
        double seconds;
        std::vector<double> frames;
    } cases[] = {
        {"0.1 s at 60 fps", 0.1, {1.0 / 60}},
        {"1 s at 60 fps", 1.0, {1.0 / 60}},
        {"0.1 s at 144 fps", 0.1, {1.0 / 144}},
        {"1 s at 24 fps", 1.0, {1.0 / 24}},
        {"0.5 s with uneven frames", 0.5, {1.0 / 30, 1.0 / 90, 0.05, 1.0 / 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LookRun run;
        const Vec2 turned =
            run.Play(kQuarterDrag + std::to_string(c.seconds), c.frames, c.seconds + 0.3);
        // The default: a quarter of the screen's width turns the view 90 degrees.
        EXPECT_NEAR(turned.x, 90.0f, 90.0f * 0.03f);
        EXPECT_NEAR(turned.y, 0.0f, 1e-3f);
    }
}

TEST(Look, SensitivityScalesTheTurnAndInvertFlipsThePitch) {
    const struct {
        int sensitivity, invert;
        float yaw, pitch;  // degrees turned by the drags below
    } cases[] = {
        {100, 0, 90, 30},
        {200, 0, 180, 60},
        {25, 0, 22.5f, 7.5f},
        {100, 1, 90, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sensitivity " + std::to_string(c.sensitivity) + " invert " +
                     std::to_string(c.invert));
        LookRun run;
        GameSettings::Set(GameSettings::PREF_LOOK_SENSITIVITY, c.sensitivity);
        GameSettings::Set(GameSettings::PREF_INVERT_Y, c.invert);
        const Vec2 yaw = run.Play(kQuarterDrag + "0.25", {1.0 / 60}, 0.5);
        // A twelfth of the width upwards: 30 degrees up at 100 %.
        const float up = 1280.0f / 12;
        const Vec2 pitch = run.Play("at 0 drag 640 400 640 " + std::to_string(400 - up) + " 0.25",
                                    {1.0 / 60}, 0.5);
        EXPECT_NEAR(yaw.x, c.yaw, std::abs(c.yaw) * 0.03f);
        EXPECT_NEAR(pitch.y, c.pitch, std::abs(c.pitch) * 0.03f);
    }
}

// Back to level after looking down: a double tap on the look pad levels the view at once, and
// walking ahead with the stick (or a pad) without looking eases it back by itself; the QA
// script's walking and standing still leave it where it is.
TEST(Look, ADoubleTapOrWalkingOnLevelsTheView) {
    // Two taps on the look pad (zero-length drags), `gap` seconds apart, `apart` units across.
    auto taps = [](double gap, int apart) {
        return "at 0 drag 900 300 900 300 0.05\nat " + std::to_string(gap) + " drag " +
               std::to_string(900 + apart) + " 300 " + std::to_string(900 + apart) + " 300 0.05";
    };
    const struct {
        const char* what;
        std::string lines;
        InputSource walkedBy;  // Count: no walking
        bool levels;
    } cases[] = {
        {"double tap", taps(0.2, 10), InputSource::Count, true},
        {"two taps too slow", taps(0.9, 10), InputSource::Count, false},
        {"two taps far apart", taps(0.2, 300), InputSource::Count, false},
        {"walking on with the stick", "", InputSource::Touch, true},
        {"walking on with a pad", "", InputSource::Gamepad, true},
        {"walked by the QA script", "", InputSource::Script, false},
        {"standing still", "", InputSource::Count, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LookRun run;
        // A twelfth of the width downwards: 30 degrees down.
        run.Play("at 0 drag 640 300 640 " + std::to_string(300 + 1280 / 12) + " 0.25", {1.0 / 60},
                 0.5);
        ASSERT_NEAR(run.player->viewPitch(), 30.0f, 1.5f);
        if (c.walkedBy != InputSource::Count) Input::SetAxis(c.walkedBy, "Vertical", 1);
        if (c.lines.empty()) {
            for (int i = 0; i < 150; ++i) run.Step(1.0 / 60);  // 2.5 s
        } else {
            run.Play(c.lines, {1.0 / 60}, 1.6);
        }
        if (c.walkedBy != InputSource::Count) Input::SetAxis(c.walkedBy, "Vertical", 0);
        if (c.levels)
            EXPECT_LT(std::abs(run.player->viewPitch()), 8.0f);
        else
            EXPECT_NEAR(run.player->viewPitch(), 30.0f, 1.5f);
    }
}

}  // namespace
}  // namespace lh::app
