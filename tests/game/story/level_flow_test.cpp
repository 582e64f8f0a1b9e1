// The frame around each level: intro and instructions, pause and resume, the wins and level
// three's ending, all timed in game time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ads/ads_package.h"
#include "engine/core/app_events.h"
#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "game/story/level_flow.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kPastAdLoad = AdsPackage::kLoadSeconds + 0.1;

// The test level with a real-time clock the test sets, and scenes standing in for the others of
// the build.
template <class Script>
struct FlowLevel {
    test::TestLevel level;
    World& world;
    double realtime = 0;
    Script* script;
    GameObject* intro;
    GameObject* instructions;
    GameObject* win;
    GameObject* pause;

    explicit FlowLevel(int number)
        : level(number),
          world(level.world),
          script(&level.scriptAs<Script>()),
          intro(level.introPanel),
          instructions(level.instructionsPanel),
          win(level.winPanel),
          pause(level.pausePanel) {
        world.SetRealtimeSource([this] { return realtime; });
        world.RegisterScene(0, "MainMenu", [](World& w) { w.CreateObject("MenuMarker"); });
        world.RegisterScene(2, "Scene2", [](World& w) { w.CreateObject("SceneTwoMarker"); });
        world.RegisterScene(3, "Scene3", [](World& w) { w.CreateObject("SceneThreeMarker"); });
    }
    bool Has(const char* name) const { return world.Find(name) != nullptr; }
};

using L1 = FlowLevel<LevelOneManager>;
using L2 = FlowLevel<LevelTwoManager>;
using L3 = FlowLevel<LevelThreeManager>;

template <class Level>
void CheckIntroWaitsForFiveSecondsOfGameTime(int number) {
    SCOPED_TRACE("level " + std::to_string(number));
    Level level(number);
    level.world.Advance(4.9);
    EXPECT_TRUE(level.intro->activeSelf());
    EXPECT_FALSE(level.instructions->activeSelf());
    // Paused for a long while at 4.9 s: the wait stands still.
    level.script->OnPauseBtnClicked(0);
    level.world.Advance(30);
    EXPECT_TRUE(level.intro->activeSelf());
    EXPECT_FALSE(level.instructions->activeSelf());
    level.script->OnPauseBtnClicked(1);
    level.world.Advance(0.2);
    EXPECT_FALSE(level.intro->activeSelf());
    EXPECT_TRUE(level.instructions->activeSelf());
    // Nothing hides the instructions again.
    level.world.Advance(20);
    EXPECT_TRUE(level.instructions->activeSelf());
}

TEST(LevelFlow, IntroGivesWayToInstructionsAfterFiveSecondsOfGameTime) {
    CheckIntroWaitsForFiveSecondsOfGameTime<L1>(1);
    CheckIntroWaitsForFiveSecondsOfGameTime<L2>(2);
    CheckIntroWaitsForFiveSecondsOfGameTime<L3>(3);
}

TEST(LevelFlow, EveryPauseAsksForAnInterstitialButResumeAndFocusLossDoNot) {
    L2 level(2);
    AdsPackage& ads = AdsPackage::Instance();
    // Each press comes well after the ads cooldown, with an ad loaded, so an ask would show one.
    struct Press {
        const char* what;
        int resume;  // -1: the window loses focus instead of a button press
        bool showsAd;
        bool pausedAfter;
    };
    const Press presses[] = {
        {"pause", 0, true, true},
        {"pause again", 0, true, true},
        {"resume (any non-zero value)", 5, false, false},
        {"focus loss", -1, false, true},
        {"resume after focus loss", 1, false, false},
    };
    double at = 100;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        level.world.Advance(kPastAdLoad);
        level.realtime = at += 100;
        ASSERT_TRUE(ads.IsInterstitialAvailable());
        if (p.resume < 0) {
            AppEvents::RaiseFocusLost();
            AppEvents::RaiseFocusGained();
        } else {
            level.script->OnPauseBtnClicked(p.resume);
        }
        EXPECT_EQ(ads.overlay() == AdsPackage::Overlay::Interstitial, p.showsAd);
        EXPECT_EQ(level.world.timeScale(), p.pausedAfter ? 0 : 1);
        EXPECT_EQ(level.pause->activeSelf(), p.pausedAfter);
        if (ads.overlay() != AdsPackage::Overlay::None) {
            level.world.Advance(AdsPackage::kCloseButtonDelaySeconds + 0.1);
            ads.CloseOverlay();
        }
    }
}

TEST(LevelFlow, FocusLossPausesARunningLevelWhichStaysPausedUntilResume) {
    L3 level(3);
    AdsPackage::Instance().SetAutoClose(0.0);
    level.world.Advance(1);
    AppEvents::RaiseFocusLost();
    EXPECT_EQ(level.world.timeScale(), 0);
    EXPECT_TRUE(level.pause->activeSelf());
    AppEvents::RaiseFocusGained();
    const double held = level.world.time();
    level.world.Advance(3);
    EXPECT_EQ(level.world.time(), held) << "back in front the level waits for Resume";
    EXPECT_TRUE(level.pause->activeSelf());
    level.script->TogglePause();  // P or Start on the pause panel resumes
    EXPECT_EQ(level.world.timeScale(), 1);
    EXPECT_FALSE(level.pause->activeSelf());
    level.script->TogglePause();
    EXPECT_TRUE(level.script->paused());
    // Lost again while paused: the pause stays as it was, and a resume still resumes.
    AppEvents::RaiseFocusLost();
    AppEvents::RaiseFocusGained();
    level.script->OnPauseBtnClicked(1);
    EXPECT_EQ(level.world.timeScale(), 1);
}

TEST(LevelFlow, MainMenuFromThePauseLoadsTheMenuAndLeavesTheSavedLevel) {
    L2 level(2);
    AdsPackage::Instance().SetAutoClose(0.0);
    Settings::SetInt(LevelFlow::kProgressKey, 2);
    level.world.Advance(1);
    level.script->OnPauseBtnClicked(0);
    LevelFlow::ReturnToMainMenu({});
    level.world.Advance(0.1);
    EXPECT_TRUE(level.Has("MenuMarker"));
    EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), 2);
}

template <class Level, class Win>
void CheckWin(int number, Win win, int saved, const char* marker) {
    SCOPED_TRACE("level " + std::to_string(number));
    Level level(number);
    AdsPackage::Instance().SetAutoClose(0.0);  // the pause's interstitial is not what this tests
    level.world.Advance(6);
    level.realtime = 100;  // past the review prompt's pacing
    TraceRecorder trace;
    win(*level.script);
    EXPECT_TRUE(level.win->activeSelf());
    EXPECT_EQ(trace.Of("review").size(), 1u) << "the review prompt is asked for";

    // Nothing pauses a won level: not the pause button, P, Back (all the same call) nor a focus
    // loss, and no ad is asked for over the win; the save and the load come on time.
    level.world.Advance(1.5);
    level.realtime = 200;  // past the ads cooldown: an ask would be traced
    level.script->OnPauseBtnClicked(0);
    level.script->TogglePause();
    AppEvents::RaiseFocusLost();
    AppEvents::RaiseFocusGained();
    EXPECT_FALSE(level.script->paused());
    EXPECT_EQ(level.world.timeScale(), 1);
    EXPECT_TRUE(trace.Of("ads").empty());
    level.world.Advance(0.4);
    EXPECT_FALSE(Settings::HasKey(LevelFlow::kProgressKey));
    EXPECT_FALSE(level.Has(marker));
    level.world.Advance(0.2);
    EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), saved);
    EXPECT_TRUE(level.Has(marker));
}

TEST(LevelFlow, WinsShowThePanelAtOnceAndSaveAndLoadOnlyAfterTwoSeconds) {
    CheckWin<L1>(
        1, [](LevelOneManager& s) { s.TriggerLevelONEWin(); }, 2, "SceneTwoMarker");
    CheckWin<L2>(
        2, [](LevelTwoManager& s) { s.TriggerLevelTwoWin(); }, 3, "SceneThreeMarker");
}

TEST(LevelFlow, LevelThreeEndsOnlyAtStepThirteen) {
    {
        L3 level(3);
        Settings::SetInt(LevelFlow::kProgressKey, 3);
        level.script->level().MoveStep(12, "test");
        level.script->TriggerLevelThreeEND();
        level.world.Advance(6);
        EXPECT_FALSE(level.win->activeSelf());
        EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), 3);
        EXPECT_FALSE(level.Has("MenuMarker"));
    }
    L3 level(3);
    Settings::SetInt(LevelFlow::kProgressKey, 3);
    level.script->level().MoveStep(13, "test");
    level.script->TriggerLevelThreeEND();
    EXPECT_TRUE(level.win->activeSelf());
    EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), 1) << "level one is saved at once";
    level.world.Advance(4.9);
    EXPECT_FALSE(level.Has("MenuMarker"));
    level.world.Advance(0.2);
    EXPECT_TRUE(level.Has("MenuMarker"));
    EXPECT_FALSE(level.Has("LevelManager"));
}

}  // namespace
}  // namespace lh
