/*
 * Turns stored integers into settings that are in range and in effect. One table of ranges drives
 * loading, clamping, resetting and applying, so a new key needs a row there, plus a branch in
 * Apply if something must be told of its changes. Reads go to the store and clamp on the way out;
 * writes clamp, store and then apply.
 */
#include "game/settings/game_settings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/storage/settings.h"
#include "engine/ui/touch_controls.h"

namespace lh {

namespace {

// Built on first use, so hooks can be installed at any point of start-up; until then both are
// empty.
GameSettings::DisplayHooks& Hooks() {
    static GameSettings::DisplayHooks hooks;
    return hooks;
}

constexpr float kPercent = 100.0f;

}  // namespace

// Columns: key, min, max, default, lowestNonZero. The table is built once and not changed, so the
// pointers FindRange returns stay valid.
const std::vector<GameSettings::Range>& GameSettings::Ranges() {
    static const std::vector<Range> ranges = {
        {PREF_LOOK_SENSITIVITY, 25, 300, 100, 0},
        {PREF_INVERT_Y, 0, 1, 0, 0},
        {PREF_CONTROLS_SCALE, 75, 150, 100, 0},
        {PREF_CONTROLS_OPACITY, 20, 100, 100, 0},
        {PREF_MASTER_VOLUME, 0, 100, 100, 0},
        {PREF_CAPTIONS, 0, 1, 1, 0},
        {PREF_HEADPHONES, 0, 1, 0, 0},
        {PREF_RENDER_SCALE, 0, 100, 0, 25},
        {PREF_FULLSCREEN, 0, 1, 0, 0},
        {PREF_TASK_HINTS, 0, 1, 1, 0},
    };
    return ranges;
}

const GameSettings::Range* GameSettings::FindRange(const std::string& key) {
    for (const Range& r : Ranges())
        if (key == r.key) return &r;
    return nullptr;
}

int GameSettings::Clamp(const std::string& key, int value) {
    const Range* r = FindRange(key);
    if (!r) return value;
    value = std::clamp(value, r->min, r->max);
    // For the render scale, 10 becomes 25, while -5 and 0 give 0 and 130 gives 100.
    if (value > 0 && value < r->lowestNonZero) value = r->lowestNonZero;
    return value;
}

namespace {

// The value in effect: the stored one brought into range, else the default. The whole stored
// number counts: one beyond int must clamp, not wrap into the range.
int InEffect(const GameSettings::Range& r, std::int64_t* storedOut = nullptr) {
    // A volume stored as 4294967346 is cut to INT_MAX and then to 100; a plain cast would make it
    // 50. A missing key counts as its default, so Load logs nothing for it.
    const std::int64_t stored = Settings::GetInt64(r.key).value_or(r.defaultValue);
    if (storedOut) *storedOut = stored;
    return GameSettings::Clamp(r.key,
                               static_cast<int>(std::clamp<std::int64_t>(stored, INT_MIN, INT_MAX)));
}

}  // namespace

void GameSettings::Load() {
    for (const Range& r : Ranges()) {
        std::int64_t stored = 0;
        const int value = InEffect(r, &stored);
        if (value != stored)
            Log::Line(std::string("Settings: stored ") + r.key + " " + std::to_string(stored) +
                      " is out of range, using " + std::to_string(value));
    }
    ApplyAll();
}

int GameSettings::Get(const std::string& key) {
    // Read through the store each time, so a fresh store (a new run, a test) has fresh values.
    const Range* r = FindRange(key);
    return r ? InEffect(*r) : 0;
}

void GameSettings::Set(const std::string& key, int value) {
    const Range* r = FindRange(key);
    if (!r) {
        Log::Line("Settings: unknown setting \"" + key + "\", ignored");
        return;
    }
    value = Clamp(key, value);
    // Stored before it is applied, because Apply reads the touch control values back through Get.
    Settings::SetInt(key, value);
    Apply(*r, value);
}

void GameSettings::ResetToDefaults() {
    for (const Range& r : Ranges()) Set(r.key, r.defaultValue);
}

void GameSettings::ApplyAll() {
    for (const Range& r : Ranges()) Apply(r, Get(r.key));
}

float GameSettings::lookScale() {
    return static_cast<float>(Get(PREF_LOOK_SENSITIVITY)) / kPercent;
}

bool GameSettings::invertY() { return Get(PREF_INVERT_Y) != 0; }

void GameSettings::SetDisplayHooks(DisplayHooks hooks) { Hooks() = std::move(hooks); }

void GameSettings::Apply(const Range& r, int value) {
    const std::string key = r.key;
    if (key == PREF_MASTER_VOLUME) {
        Audio::SetMasterVolume(static_cast<float>(value) / kPercent);
    } else if (key == PREF_HEADPHONES) {
        Audio::SetHeadphones(value != 0);
    } else if (key == PREF_CONTROLS_SCALE || key == PREF_CONTROLS_OPACITY) {
        // The style takes both values at once, so a change to one sends the other again from the
        // store.
        TouchControls::SetStyle(static_cast<float>(Get(PREF_CONTROLS_SCALE)) / kPercent,
                                static_cast<float>(Get(PREF_CONTROLS_OPACITY)) / kPercent);
    } else if (key == PREF_RENDER_SCALE) {
        // An empty std::function throws when called, hence the test; 0 is passed on as it is,
        // meaning automatic.
        if (Hooks().renderScale) Hooks().renderScale(static_cast<float>(value) / kPercent);
    } else if (key == PREF_FULLSCREEN) {
        if (Hooks().fullscreen) Hooks().fullscreen(value != 0);
    }
    // Look sensitivity and invert are read every frame; captions are read by the captions.
}

}  // namespace lh
