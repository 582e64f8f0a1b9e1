// The story sounds' captions: which sounds get one, how long a line stays (real time, still
// while sound is paused), and the player's switch.
#include "game/screens/captions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/context/app_context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas.h"
#include "game/settings/game_settings.h"
#include "game/sounds/game_sounds.h"

namespace lh {
namespace {

// Builds a world with one canvas and the captions on it, plays sounds by id and reads the
// resulting lines back from the trace. A captioned sound records a "caption" event, which Lines
// collects, while captions.showing() tells whether a line is still up. The tests move time
// themselves through world.Advance.
struct CaptionScreen {
    CaptionScreen() {
        Log::SetQuiet(true);
        GameSettings::Load();
        GameSounds::Install();
        Audio::Init(true);
        canvas.AddComponent<Canvas>();
        // No frame has run yet, so the components are started here, before a test plays its first
        // sound.
        world.RunPendingStarts();
    }
    ~CaptionScreen() {
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : trace.Of("caption")) out.push_back(e["text"].get<std::string>());
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the recorder outlives the
    // world, and canvas and captions find the world ready.
    TraceRecorder trace;
    AppContext context;  // declared first: ends after the world
    World world;
    GameObject& canvas = world.CreateObject("LevelCanvas");
    Captions& captions = BuildCaptions(canvas);
};

TEST(Captions, StorySoundsAreCaptionedAndOtherSoundsAreNot) {
    CaptionScreen s;
    for (const char* id : {"BabyIsCrying", "BabyCallMommy", "babyLaauughing", "superNatural",
                           "HorrorAlerted", "scarySurprise", "laserbeaam"}) {
        SCOPED_TRACE(id);
        // Cleared for each sound, so the count of 1 below is this sound's line alone.
        s.trace.Clear();
        Audio::Play(id);
        ASSERT_EQ(s.Lines().size(), 1u);
        EXPECT_EQ(s.Lines()[0], Captions::CaptionFor(id));
        EXPECT_TRUE(s.captions.showing());
    }
    s.trace.Clear();
    for (const char* id : {"DoorOPEN", "PickingItem", "footstep0", "FartAfterEat"}) Audio::Play(id);
    EXPECT_TRUE(s.Lines().empty());
}

TEST(Captions, ALineStaysAtLeastTheMinimumInRealTimeAndStandsStillWhileSoundIsPaused) {
    CaptionScreen s;
    Audio::Play("scarySurprise");
    const double clip = Audio::bank().Find("scarySurprise")->seconds();
    const double shown = std::max<double>(Captions::kMinCaptionSeconds, clip);
    s.world.SetTimeScale(0);  // a paused level: the line still counts down
    // Leaves 0.2 s of the line. The 5 s under pause would use that up if they counted; the 0.3 s
    // after Resume does.
    s.world.Advance(shown - 0.2);
    EXPECT_TRUE(s.captions.showing());
    Audio::Pause("focus");
    s.world.Advance(5.0);
    EXPECT_TRUE(s.captions.showing()) << "in the background the line waits for the sound";
    Audio::Resume("focus");
    s.world.Advance(0.3);
    EXPECT_FALSE(s.captions.showing());
}

TEST(Captions, TheSettingTurnsThemOff) {
    CaptionScreen s;
    GameSettings::Set(GameSettings::PREF_CAPTIONS, 0);
    Audio::Play("BabyIsCrying");
    EXPECT_TRUE(s.Lines().empty());
    EXPECT_FALSE(s.captions.showing());
    GameSettings::Set(GameSettings::PREF_CAPTIONS, 1);
    Audio::Play("BabyIsCrying");
    // One line, not two: the sound played while captions were off is not captioned afterwards.
    EXPECT_EQ(s.Lines().size(), 1u);
}

}  // namespace
}  // namespace lh
