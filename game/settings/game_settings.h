#pragma once
// The player's settings, kept as integers in the stored settings: read at start, clamped to
// their ranges (a stored value outside its range is logged and used clamped; the stored value
// is left as it is until the player changes it), and applied at once when changed. The look
// values are read by the player controller every frame; volume and the touch controls' style
// go to the engine; render scale and fullscreen go through hooks the app installs (the window
// and renderer belong to it).
#include <functional>
#include <string>
#include <vector>

namespace lh {

class GameSettings {
public:
    static constexpr const char* PREF_LOOK_SENSITIVITY = "Settings.LookSensitivity";  // percent
    static constexpr const char* PREF_INVERT_Y = "Settings.InvertY";                  // 0/1
    static constexpr const char* PREF_MASTER_VOLUME = "Settings.MasterVolume";        // percent
    static constexpr const char* PREF_CAPTIONS = "Settings.Captions";                 // 0/1
    static constexpr const char* PREF_HEADPHONES = "Settings.Headphones";         // 0/1: HRTF sound
    static constexpr const char* PREF_CONTROLS_SCALE = "Settings.ControlsScale";  // percent
    static constexpr const char* PREF_CONTROLS_OPACITY = "Settings.ControlsOpacity";  // percent
    static constexpr const char* PREF_RENDER_SCALE =
        "Settings.RenderScale";                                            // percent, 0 = automatic
    static constexpr const char* PREF_FULLSCREEN = "Settings.Fullscreen";  // 0/1
    static constexpr const char* PREF_TASK_HINTS =
        "Settings.TaskHints";  // 0/1: the next task's object glows

    struct Range {
        const char* key;
        int min, max, defaultValue;
        int lowestNonZero;  // values 1..lowestNonZero-1 are raised to it (0 stays: "automatic")
    };
    // Every setting with its range, in the order the settings screen lists them.
    static const std::vector<Range>& Ranges();
    static const Range* FindRange(const std::string& key);
    // `value` brought into the key's range (unknown keys pass through).
    static int Clamp(const std::string& key, int value);

    // Reads every key from the stored settings (defaults for missing ones) and applies them.
    static void Load();
    // The value in effect.
    static int Get(const std::string& key);
    // Clamps, stores and applies at once. Unknown keys are logged and ignored.
    static void Set(const std::string& key, int value);
    // Every setting back to its default (stored and applied).
    static void ResetToDefaults();
    // Applies every value in effect again (after the app installed its hooks).
    static void ApplyAll();

    // Look sensitivity as a factor (1 at 100 %) and the vertical look's sign.
    static float lookScale();
    static bool invertY();

    // The app's window and renderer: 3D render scale (0 = automatic, else 0.25..1) and
    // desktop fullscreen. Unset hooks are skipped (headless runs, tests).
    struct DisplayHooks {
        std::function<void(float)> renderScale;
        std::function<void(bool)> fullscreen;
    };
    static void SetDisplayHooks(DisplayHooks hooks);

private:
    static void Apply(const Range& range, int value);
};

}  // namespace lh
