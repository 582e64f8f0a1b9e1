#pragma once
// Virtual axes and buttons read by name ("Horizontal", "Vertical", "Mouse X", "Mouse Y";
// "Jump", "Sprint", "StandUP", "Pause"). Several sources feed them (touch controls, keyboard,
// mouse, gamepad, the QA input script); the engine latches them once at the start of each frame,
// so a value and its went-down / went-up edges hold for the whole frame.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lh {

// Bot: the autoplay player, which plays through the same axes and buttons as a person.
enum class InputSource { Touch, Keyboard, Mouse, Gamepad, Script, Bot, Count };

class Input {
public:
    // Reads, valid for the current frame.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // What `source` alone feeds the axis now (0 when it feeds nothing): for a consumer that acts
    // on a person's input but not on the QA script's or the autoplay's.
    static float GetAxisFrom(InputSource source, std::string_view name);

    // Feeds. An axis value holds until its source changes it; the frame's value is the one of
    // largest magnitude over all sources.
    static void SetAxis(InputSource source, std::string_view name, float value);
    // A press and release that both happen between two frames still count as one press.
    static void SetButton(InputSource source, std::string_view name, bool down);

    // Keeps the game from seeing any input on behalf of `holder` (a full-screen ad takes the
    // screen): while blocked every axis reads 0 and no button is down; a button held when the
    // block began reads up and stays up until it is let go and pressed again after the block.
    // `passThrough` names one button the holder lets through (the holder answers it itself,
    // as the ads answer "Back" on their own card); it passes only if every holder lets it.
    static void Block(std::string_view holder, bool blocked, std::string_view passThrough = {});
    static bool blocked();
    // Whether `source` pressed the button since the last frame, blocked or not: for a holder
    // that answers a button itself while it blocks the game (a test ad's card closes on the
    // interact key). The game never reads this; the press stays hidden from it.
    static bool PressedBy(std::string_view name, InputSource source);
    // The kind of device the player used last (a key, a click, a finger). Sources report real
    // use, not idle noise; the QA script does not count. Touch until something else is used.
    static void NoteUse(InputSource source);
    static InputSource lastUsed();
    // Whether any device has been used since the start (lastUsed() is Touch until then).
    static bool anyUse();

    // Latches the fed state into this frame's values and edges. Called by the engine.
    static void BeginFrame();

private:
    static constexpr int kSources = static_cast<int>(InputSource::Count);
    struct Axis {
        std::array<float, kSources> fed{};
        float value = 0;
    };
    struct Button {
        std::array<bool, kSources> held{};
        bool pressPending = false;
        bool down = false;
        bool wentDown = false;
        bool wentUp = false;
        bool waitForRelease = false;                // held through a block: ignored until let go
        std::array<bool, kSources> pressedSince{};  // per source, since the last latch
        std::array<bool, kSources> pressedBy{};     // per source, this frame
    };
    friend class InputScope;
    struct State;
    static State& S();
    static std::map<std::string, std::string, std::less<>>&
    Blocks();  // holder -> button let through
    static bool BlockedFor(const std::string& button);
    static std::unordered_map<std::string, Axis>& Axes();
    static std::unordered_map<std::string, Button>& Buttons();
};

// Input of its own for the scope's lifetime: from its start no source has fed anything, no
// button is held or blocked and no device was used; at its end the state before it is back.
// The app's context holds one for the run, a test's context one for the test.
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
    // Runs `f` with this scope's input current (its owner ending while a later scope lives).
    void WhileCurrent(const std::function<void()>& f);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lh
