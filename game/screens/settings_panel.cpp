#include "game/screens/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/settings/game_settings.h"

namespace lh {

namespace {
// A stick or key counts as pushed past this much of its travel.
constexpr float kPushed = 0.5f;
// A held direction steps once, then again after this pause, then at this interval (seconds).
constexpr float kRepeatDelaySeconds = 0.45f;
constexpr float kRepeatEverySeconds = 0.12f;

int StepsFired(float heldFor) {
    if (heldFor <= 0) return 0;
    if (heldFor < kRepeatDelaySeconds) return 1;
    return 2 + static_cast<int>((heldFor - kRepeatDelaySeconds) / kRepeatEverySeconds);
}

bool FocusShown() {
    const InputSource last = Input::lastUsed();
    return last == InputSource::Keyboard || last == InputSource::Gamepad;
}
}  // namespace

void SettingsPanel::Open() {
    focus_ = 0;
    verticalHeld_ = horizontalHeld_ = 0;
    openedThisFrame_ = true;
    gameObject().SetActive(true);
    Refresh();
}

bool SettingsPanel::Close() {
    if (!isOpen()) return false;
    gameObject().SetActive(false);
    if (onClosed) onClosed();
    return true;
}

bool SettingsPanel::isOpen() const { return gameObject().activeInHierarchy(); }

std::string SettingsPanel::ValueText(const Row& row, int value) {
    switch (row.kind) {
        case Kind::Switch: return value ? "On" : "Off";
        case Kind::Choice:
            if (value == 0) return "Auto";
            [[fallthrough]];
        case Kind::Range: return std::to_string(value) + " %";
        case Kind::Action: break;
    }
    return "";
}

void SettingsPanel::Change(size_t index, int direction) {
    if (index >= rows.size() || direction == 0) return;
    const Row& row = rows[index];
    const int now = GameSettings::Get(row.key);
    switch (row.kind) {
        case Kind::Range:
            GameSettings::Set(row.key, now + (direction > 0 ? row.step : -row.step));
            break;
        case Kind::Switch: GameSettings::Set(row.key, now ? 0 : 1); break;
        case Kind::Choice: {
            if (row.choices.empty()) break;
            // The choice nearest the value in effect (a stored value may lie between two).
            size_t at = 0;
            for (size_t i = 1; i < row.choices.size(); ++i)
                if (std::abs(row.choices[i] - now) < std::abs(row.choices[at] - now)) at = i;
            const long next = std::clamp<long>(static_cast<long>(at) + (direction > 0 ? 1 : -1), 0,
                                               static_cast<long>(row.choices.size()) - 1);
            GameSettings::Set(row.key, row.choices[static_cast<size_t>(next)]);
            break;
        }
        case Kind::Action:
            if (row.action) row.action();
            break;
    }
    Refresh();
}

void SettingsPanel::Press(size_t index) {
    if (index >= rows.size()) return;
    // Pressing a range does nothing: left and right change it.
    if (rows[index].kind != Kind::Range) Change(index, 1);
}

void SettingsPanel::MoveFocus(int direction) {
    if (rows.empty()) return;
    const long n = static_cast<long>(rows.size());
    // Rows hidden for now (an entry that no longer applies) are passed over.
    long at = static_cast<long>(focus_);
    for (long tried = 0; tried < n; ++tried) {
        at = ((at + direction) % n + n) % n;
        const Image* fill = rows[static_cast<size_t>(at)].highlight.get();
        if (!fill || fill->gameObject().activeInHierarchy()) break;
    }
    focus_ = static_cast<size_t>(at);
}

int SettingsPanel::Repeat(float axis, float& heldFor, float dt) const {
    if (std::abs(axis) < kPushed) {
        heldFor = 0;
        return 0;
    }
    const int before = StepsFired(heldFor);
    heldFor = heldFor <= 0 ? 1e-6f : heldFor + dt;
    return StepsFired(heldFor) > before ? (axis > 0 ? 1 : -1) : 0;
}

void SettingsPanel::Update() {
    // The press that opened the panel (a key or a button) is not a press inside it.
    if (openedThisFrame_) {
        openedThisFrame_ = false;
        Refresh();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // Up is +1 on "Vertical" and the rows run downwards.
    if (const int v = Repeat(Input::GetAxis("Vertical"), verticalHeld_, dt)) MoveFocus(-v);
    if (const int h = Repeat(Input::GetAxis("Horizontal"), horizontalHeld_, dt)) Change(focus_, h);
    if (Input::GetButtonDown("Jump")) Press(focus_);
    // Back (Esc, the phone's back key) comes through the scene's Back routing; B is back too.
    if (Input::GetButtonDown("Sprint")) {
        Close();
        return;
    }
    Refresh();
}

void SettingsPanel::Refresh() {
    const bool showFocus = FocusShown();
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (Text* t = row.value.get()) t->SetText(ValueText(row, GameSettings::Get(row.key)));
        if (Image* fill = row.highlight.get())
            fill->color = showFocus && i == focus_ ? focusFill : idleFill;
    }
}

void SettingsPanel::DumpTo(nlohmann::json& record) const {
    nlohmann::json values = nlohmann::json::object();
    for (const Row& row : rows)
        if (row.kind != Kind::Action) values[row.key] = GameSettings::Get(row.key);
    record["settingsPanel"] = {{"focus", focus_}, {"values", values}};
}

}  // namespace lh
