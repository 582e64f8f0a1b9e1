// The player's settings in the stored settings: ranges, clamping of bad stored values, and
// applying a change at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/context/app_context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "engine/ui/touch_controls.h"
#include "game/settings/game_settings.h"

namespace lh {
namespace {

// Each test gets its own AppContext, so values stored by one test do not reach the next.
struct GameSettingsStore : ::testing::Test {
    AppContext context;
    // The hooks capture local variables of a test by reference, so they must be gone before
    // another test changes a setting.
    void TearDown() override { GameSettings::SetDisplayHooks({}); }  // the test's own hooks
};

TEST_F(GameSettingsStore, DefaultsWhenNothingIsStored) {
    GameSettings::Load();
    const struct {
        const char* key;
        int value;
    } defaults[] = {{"Settings.LookSensitivity", 100}, {"Settings.InvertY", 0},
                    {"Settings.MasterVolume", 100},    {"Settings.Captions", 1},
                    {"Settings.ControlsScale", 100},   {"Settings.ControlsOpacity", 100},
                    {"Settings.RenderScale", 0},       {"Settings.Fullscreen", 0},
                    {"Settings.TaskHints", 1},         {"Settings.Headphones", 0}};
    for (const auto& d : defaults) EXPECT_EQ(GameSettings::Get(d.key), d.value) << d.key;
    // Fails when a setting is added without a row in the table above.
    EXPECT_EQ(GameSettings::Ranges().size(), std::size(defaults));
    EXPECT_FLOAT_EQ(GameSettings::lookScale(), 1.0f);
    EXPECT_FALSE(GameSettings::invertY());
}

TEST_F(GameSettingsStore, StoredValuesOutOfRangeAreClampedAndLoggedButKept) {
    // Most ranges are tried from one side, look sensitivity and render scale from both. Render
    // scale is special: 0 is allowed and means automatic, but 10 is raised to 25.
    const struct {
        const char* key;
        int stored, used;
    } cases[] = {
        {"Settings.LookSensitivity", 1000, 300},
        {"Settings.LookSensitivity", 10, 25},
        {"Settings.InvertY", 7, 1},
        {"Settings.MasterVolume", -20, 0},
        {"Settings.ControlsScale", 50, 75},
        {"Settings.ControlsOpacity", 0, 20},
        {"Settings.RenderScale", 10, 25},
        {"Settings.RenderScale", 140, 100},
        {"Settings.Captions", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Writes straight to the store, because GameSettings::Set would clamp the value before it
        // could be loaded.
        Settings::SetInt(c.key, c.stored);
        Log::Capture log;
        GameSettings::Load();
        EXPECT_EQ(GameSettings::Get(c.key), c.used);
        EXPECT_TRUE(log.Contains(std::string("Settings: stored ") + c.key + " " +
                                 std::to_string(c.stored) + " is out of range, using " +
                                 std::to_string(c.used)));
        EXPECT_EQ(Settings::GetInt(c.key), c.stored)
            << "the stored value stays until the player changes it";
        // A bad value left behind would be reported again by the last Load below, which expects no
        // such message.
        Settings::DeleteKey(c.key);
    }
    // In range, and the automatic render scale: nothing to say.
    Settings::SetInt("Settings.RenderScale", 0);
    // 300 is the upper limit itself, so the range includes its end.
    Settings::SetInt("Settings.LookSensitivity", 300);
    Log::Capture log;
    GameSettings::Load();
    EXPECT_EQ(log.Count("out of range"), 0);
    EXPECT_EQ(GameSettings::Get("Settings.LookSensitivity"), 300);
}

TEST_F(GameSettingsStore, AChangeIsStoredClampedAndAppliedAtOnce) {
    GameSettings::Load();
    // Starts at a value no setting produces, so a hook that was never called cannot pass for one
    // that was.
    float renderScale = -1;
    bool fullscreen = false;
    GameSettings::SetDisplayHooks(
        {[&](float s) { renderScale = s; }, [&](bool on) { fullscreen = on; }});

    TraceRecorder trace;
    GameSettings::Set(GameSettings::PREF_MASTER_VOLUME, 0);
    EXPECT_EQ(Settings::GetInt("Settings.MasterVolume"), 0);
    Clip click;
    click.id = "click";
    click.rate = 22050;
    click.samples.assign(100, 1000);
    // Played at full clip volume, so the traced volume equals the master volume: 0 for this clip
    // and 40 / 100 = 0.4 for the next.
    Audio::PlayClip(click, 1.0f);
    GameSettings::Set(GameSettings::PREF_MASTER_VOLUME, 40);
    Audio::PlayClip(click, 1.0f);
    const auto sounds = trace.Of("sound");
    // The muted clip is traced as well, hence two events.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["volume"], 0.0);
    EXPECT_DOUBLE_EQ(sounds[1]["volume"].get<double>(), 0.4);

    // 500 is clamped to 300 before it is stored, and the look scale follows the clamped value: 300
    // / 100 = 3.
    GameSettings::Set(GameSettings::PREF_LOOK_SENSITIVITY, 500);
    EXPECT_EQ(Settings::GetInt("Settings.LookSensitivity"), 300);
    EXPECT_FLOAT_EQ(GameSettings::lookScale(), 3.0f);

    GameSettings::Set(GameSettings::PREF_CONTROLS_SCALE, 150);
    GameSettings::Set(GameSettings::PREF_CONTROLS_OPACITY, 50);
    // Read back from the touch controls themselves, which shows that Set passes the percentages on
    // as factors without another Load.
    EXPECT_FLOAT_EQ(TouchControls::sizeFactor(), 1.5f);
    EXPECT_FLOAT_EQ(TouchControls::opacityFactor(), 0.5f);

    GameSettings::Set(GameSettings::PREF_RENDER_SCALE, 75);
    EXPECT_FLOAT_EQ(renderScale, 0.75f);
    // Zero reaches the hook unchanged and is not raised to the minimum of 25.
    GameSettings::Set(GameSettings::PREF_RENDER_SCALE, 0);
    EXPECT_FLOAT_EQ(renderScale, 0.0f);  // automatic
    GameSettings::Set(GameSettings::PREF_FULLSCREEN, 1);
    EXPECT_TRUE(fullscreen);
    GameSettings::Set(GameSettings::PREF_HEADPHONES, 1);
    EXPECT_TRUE(Audio::headphones());

    Log::Capture log;
    GameSettings::Set("Settings.Nonsense", 3);
    EXPECT_TRUE(log.Contains("Settings: unknown setting \"Settings.Nonsense\", ignored"));
    // An unknown key must not leave an entry in the store either.
    EXPECT_FALSE(Settings::HasKey("Settings.Nonsense"));

    // Resetting has to apply the defaults as well as store them. The fullscreen hook must run
    // again with false, since the local flag is still true from the change above.
    GameSettings::ResetToDefaults();
    EXPECT_EQ(Settings::GetInt("Settings.MasterVolume"), 100);
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
    EXPECT_FALSE(Audio::headphones());
    EXPECT_FLOAT_EQ(TouchControls::sizeFactor(), 1.0f);
    EXPECT_FALSE(fullscreen);
}

}  // namespace
}  // namespace lh
