/*
 * Collects what each device feeds an axis or button and turns it into the game's values once a
 * frame. SetAxis and SetButton only record raw input; BeginFrame merges the sources, applies the
 * blocks and works out the edges, so GetAxis and GetButton show a feed from the next BeginFrame
 * on. The state belongs to the current InputScope.
 */
#include "engine/input/virtual_input.h"

#include <cmath>
#include <utility>

#include "engine/core/scoped_state.h"

namespace lh {

struct Input::State {
    std::unordered_map<std::string, Axis> axes;
    std::unordered_map<std::string, Button> buttons;
    std::map<std::string, std::string, std::less<>> blocks;
    InputSource lastUsed = InputSource::Touch;
    bool anyUse = false;
};

Input::State& Input::S() { return ScopedState<State>::Current(); }

struct InputScope::Impl {
    ScopedState<Input::State> state;
};

InputScope::InputScope() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr can only destroy Impl where the type is complete.
InputScope::~InputScope() = default;

void InputScope::WhileCurrent(const std::function<void()>& f) { impl_->state.WhileCurrent(f); }

std::unordered_map<std::string, Input::Axis>& Input::Axes() { return S().axes; }

std::unordered_map<std::string, Input::Button>& Input::Buttons() { return S().buttons; }

void Input::NoteUse(InputSource source) {
    if (source == InputSource::Script || source == InputSource::Count) return;
    S().lastUsed = source;
    S().anyUse = true;
}

InputSource Input::lastUsed() { return S().lastUsed; }

bool Input::anyUse() { return S().anyUse; }

float Input::GetAxis(std::string_view name) {
    auto& axes = Axes();
    auto it = axes.find(std::string(name));
    return it == axes.end() ? 0.0f : it->second.value;
}

float Input::GetAxisFrom(InputSource source, std::string_view name) {
    if (source == InputSource::Count) return 0;
    auto& axes = Axes();
    auto it = axes.find(std::string(name));
    // The raw feed: not latched by BeginFrame and not zeroed by a block.
    return it == axes.end() ? 0.0f : it->second.fed[static_cast<int>(source)];
}

bool Input::GetButton(std::string_view name) {
    auto it = Buttons().find(std::string(name));
    return it != Buttons().end() && it->second.down;
}

bool Input::GetButtonDown(std::string_view name) {
    auto it = Buttons().find(std::string(name));
    return it != Buttons().end() && it->second.wentDown;
}

bool Input::GetButtonUp(std::string_view name) {
    auto it = Buttons().find(std::string(name));
    return it != Buttons().end() && it->second.wentUp;
}

void Input::SetAxis(InputSource source, std::string_view name, float value) {
    // An infinity would outrank every other source in BeginFrame, and GetAxisFrom would hand a NaN
    // straight on.
    if (!std::isfinite(value)) value = 0;
    Axes()[std::string(name)].fed[static_cast<int>(source)] = value;
}

void Input::SetButton(InputSource source, std::string_view name, bool down) {
    Button& b = Buttons()[std::string(name)];
    bool& held = b.held[static_cast<int>(source)];
    // Only up to down counts as a press, so repeated down calls from one source add nothing.
    if (down && !held) {
        b.pressPending = true;
        b.pressedSince[static_cast<int>(source)] = true;
    }
    held = down;
}

std::map<std::string, std::string, std::less<>>& Input::Blocks() { return S().blocks; }

void Input::Block(std::string_view holder, bool blocked, std::string_view passThrough) {
    if (blocked)
        Blocks()[std::string(holder)] = std::string(passThrough);
    else if (auto it = Blocks().find(holder); it != Blocks().end())
        Blocks().erase(it);
}

bool Input::blocked() { return !Blocks().empty(); }

bool Input::PressedBy(std::string_view name, InputSource source) {
    auto it = Buttons().find(std::string(name));
    const int s = static_cast<int>(source);
    return it != Buttons().end() && s >= 0 && s < kSources && it->second.pressedBy[s];
}

bool Input::BlockedFor(const std::string& button) {
    // One holder passing "Back" and another passing nothing still block "Back"; with no holders
    // nothing is blocked.
    for (const auto& [holder, passThrough] : Blocks())
        if (passThrough != button) return true;
    return false;
}

void Input::BeginFrame() {
    const bool anyBlock = blocked();
    for (auto& [name, a] : Axes()) {
        float best = 0;
        // Axes have no pass-through. The feeds are kept, so a stick still held reads again once
        // the block ends.
        if (anyBlock) {
            a.value = 0;
            continue;
        }
        // Feeds of 0.3 and -0.8 give -0.8; on equal magnitudes the earlier InputSource wins.
        for (float v : a.fed)
            if (std::abs(v) > std::abs(best)) best = v;
        a.value = best;
    }
    for (auto& [name, b] : Buttons()) {
        const bool isBlocked = BlockedFor(name);
        bool anyHeld = false;
        for (bool h : b.held) anyHeld = anyHeld || h;
        // A button held through a block waits for its release; a fresh press ends the wait.
        if (isBlocked) {
            // Marks presses begun during the block too, so one still held when it ends does not
            // reach the game.
            if (anyHeld || b.pressPending) b.waitForRelease = true;
        } else if (!anyHeld || b.pressPending) {
            b.waitForRelease = false;
        }
        // A press released before this frame still shows as down for one frame.
        const bool now = !isBlocked && !b.waitForRelease && (anyHeld || b.pressPending);
        // Both edges compare with last frame's `down`, so they come before its update. A tap
        // between frames gives wentDown now and wentUp next frame.
        b.wentDown = now && !b.down;
        b.wentUp = !now && b.down;
        b.down = now;
        b.pressPending = false;
        // Moves the presses on whether blocked or not, so PressedBy sees each for one frame.
        b.pressedBy = std::exchange(b.pressedSince, {});
    }
}

}  // namespace lh
