// The settings screen as the player works it: taps on its buttons through the touch router,
// and the keyboard or gamepad through the virtual input, each change stored and applied at once.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/context/app_context.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/storage/settings.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_router.h"
#include "game/screens/settings_screen.h"
#include "game/settings/game_settings.h"
#include "game/screens/settings_panel.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Screen {
    Screen() {
        GameSettings::Load();
        canvas.AddComponent<Canvas>();
        panel.Open();
        world.Frame(kFrame);
    }
    // A finger down and up on the middle of the named widget, then a frame.
    bool Tap(const std::string& name) {
        GameObject* o = world.Find(name);
        if (!o) return false;
        const Vec2 at = o->GetComponent<RectTransform>()->LayoutRect().centre();
        const bool taken = router.PointerDown(1, at);
        router.PointerUp(1, at);
        world.Frame(kFrame);
        return taken;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            router.EndEvents(static_cast<float>(kFrame));
            world.Frame(kFrame);
        }
    }
    void Key(const char* axis, float value) { Input::SetAxis(InputSource::Script, axis, value); }
    void Press(const char* button) {
        Input::SetButton(InputSource::Script, button, true);
        Frames(1);
        Input::SetButton(InputSource::Script, button, false);
        Frames(1);
    }

    AppContext context;  // declared first: ends after the world
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    SettingsPanel& panel = BuildSettingsPanel(canvas);
    TouchRouter router{world};
};

TEST(SettingsScreen, TapsChangeEachSettingAtOnceAndResetRestoresTheDefaults) {
    Screen s;
    const struct {
        const char* button;
        int taps;
        const char* key;
        int expected;
    } cases[] = {
        {"SettingsLookSensitivityPlus", 2, "Settings.LookSensitivity", 150},
        {"SettingsLookSensitivityMinus", 9, "Settings.LookSensitivity", 25},  // stops at the bottom
        {"SettingsInvertYSwitch", 1, "Settings.InvertY", 1},
        {"SettingsControlsScalePlus", 3, "Settings.ControlsScale", 150},
        {"SettingsControlsOpacityMinus", 3, "Settings.ControlsOpacity", 70},
        {"SettingsMasterVolumeMinus", 10, "Settings.MasterVolume", 0},
        {"SettingsCaptionsSwitch", 1, "Settings.Captions", 0},
        {"SettingsTaskHintsSwitch", 1, "Settings.TaskHints", 0},
        {"SettingsRenderScalePlus", 2, "Settings.RenderScale", 75},
        {"SettingsFullscreenSwitch", 2, "Settings.Fullscreen", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(s.Tap(c.button));
        EXPECT_EQ(GameSettings::Get(c.key), c.expected);
        EXPECT_EQ(Settings::GetInt(c.key, -1), c.expected);
    }
    // Applied at once, and shown.
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(TouchControls::sizeFactor(), 1.5f);
    EXPECT_EQ(s.world.Find("SettingsRenderScaleValue")->GetComponent<Text>()->text(), "75 %");
    EXPECT_EQ(s.world.Find("SettingsInvertYSwitchLabel")->GetComponent<Text>()->text(), "On");

    ASSERT_TRUE(s.Tap("SettingsResetButton"));
    for (const auto& r : GameSettings::Ranges())
        EXPECT_EQ(GameSettings::Get(r.key), r.defaultValue) << r.key;
    EXPECT_EQ(s.world.Find("SettingsRenderScaleValue")->GetComponent<Text>()->text(), "Auto");

    // A tap on the backdrop changes nothing and reaches nothing under it; Back closes.
    EXPECT_TRUE(s.router.PointerDown(2, {4, 4}));
    s.router.PointerUp(2, {4, 4});
    EXPECT_TRUE(s.panel.isOpen());
    ASSERT_TRUE(s.Tap("SettingsBackButton"));
    EXPECT_FALSE(s.panel.isOpen());
}

TEST(SettingsScreen, KeyboardAndGamepadMoveTheFocusChangeAndGoBack) {
    Screen s;
    Input::NoteUse(InputSource::Keyboard);
    EXPECT_EQ(s.panel.focus(), 0u);
    s.Key("Horizontal", 1);  // held right: one step, then repeats after a pause
    s.Frames(1);
    EXPECT_EQ(GameSettings::Get("Settings.LookSensitivity"), 125);
    s.Frames(20);  // 0.33 s: still the first step
    EXPECT_EQ(GameSettings::Get("Settings.LookSensitivity"), 125);
    s.Frames(30);  // past the pause: repeating
    EXPECT_GT(GameSettings::Get("Settings.LookSensitivity"), 150);
    s.Key("Horizontal", 0);
    s.Frames(1);

    s.Key("Vertical", -1);  // down to "Invert vertical look"
    s.Frames(1);
    s.Key("Vertical", 0);
    s.Frames(1);
    EXPECT_EQ(s.panel.focus(), 1u);
    const Image* focusFill = s.world.Find("SettingsInvertYRow")->GetComponent<Image>();
    EXPECT_EQ(focusFill->color, s.panel.focusFill);
    EXPECT_EQ(s.world.Find("SettingsLookSensitivityRow")->GetComponent<Image>()->color,
              s.panel.idleFill);
    s.Press("Jump");
    EXPECT_EQ(GameSettings::Get("Settings.InvertY"), 1);

    s.Key("Vertical", 1);  // up twice wraps round to the last row, Back
    s.Frames(1);
    s.Key("Vertical", 0);
    s.Frames(1);
    s.Key("Vertical", 1);
    s.Frames(1);
    s.Key("Vertical", 0);
    s.Frames(1);
    EXPECT_EQ(s.panel.focus(), s.panel.rows.size() - 1);
    // A hidden row is passed over.
    s.panel.rows[s.panel.rows.size() - 2].highlight->gameObject().SetActive(false);
    s.Key("Vertical", 1);
    s.Frames(1);
    s.Key("Vertical", 0);
    s.Frames(1);
    EXPECT_EQ(s.panel.focus(), s.panel.rows.size() - 3);
    s.panel.rows[s.panel.rows.size() - 2].highlight->gameObject().SetActive(true);

    // With a finger the focus is not drawn.
    Input::NoteUse(InputSource::Touch);
    s.Frames(1);
    EXPECT_EQ(focusFill->color, s.panel.idleFill);

    s.Press("Sprint");  // B on a gamepad: back
    EXPECT_FALSE(s.panel.isOpen());

    // Back (Esc, the phone's back key) reaches the open panel before anything under it.
    bool underneath = false;
    s.canvas.AddComponent<BackHandler>().onBack = [&] { underneath = true; };
    s.panel.Open();
    s.Press("Back");
    EXPECT_FALSE(s.panel.isOpen());
    EXPECT_FALSE(underneath);
    s.Press("Back");
    EXPECT_TRUE(underneath);
}

}  // namespace
}  // namespace lh
