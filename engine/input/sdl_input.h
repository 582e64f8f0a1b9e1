#pragma once
// Desktop and phone bindings from SDL events to the virtual input:
//   keyboard  WASD / arrows walk, E or Space "Jump" (interact), Q "Sprint" (drop),
//             R "StandUP", P "Pause", Esc and the phone's back key (AC Back) "Back";
//             F12 asks for a screenshot;
//   mouse     a click on the 3D view (or a walking key) captures the mouse where capture is
//             allowed: it then looks without a button held, and a left click is "Jump".
//             Uncaptured, dragging where no on-screen control is looks, and on a control the
//             mouse is one more finger. Capture ends when it stops being allowed (a pause, a
//             panel or menu over the view) and on focus loss, and comes back by itself once
//             allowed again (the ad, card or panel closed, Resume pressed) unless forgotten;
//   touch     every finger goes to the on-screen controls;
//   gamepad   left stick or D-pad walks, right stick looks (radial dead zone, then a response curve),
//             A "Jump", B "Sprint", Y "StandUP", Start "Pause",
//             Back (Select) "Back".
// Look axes are rates in screen widths per second, as the look pad's: a drag's pixels moved over
// the frame's seconds, a captured mouse's counts turned into degrees (mouseDegreesPerCount, the
// same on any window size, as desktop players expect), the right stick's deflection times
// stickLook.
// Pointers are handed on as window-pixel events; focus loss and going to the background are
// reported once each. Handle() takes any SDL_Event, so tests push synthetic ones.
#include <array>
#include <functional>

union SDL_Event;

namespace lh {

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int pointer = 0;     // kMousePointer for the mouse, fingers count from 0
    float x = 0, y = 0;  // drawable pixels, origin top-left
};

class SdlInput {
public:
    static constexpr int kMousePointer = -1;

    // Gets the pointers; returns true when a control took a Down (else the mouse drag looks).
    std::function<bool(const PointerEvent&)> onPointer;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    // Whether the mouse may be captured now, and whether a click at a drawable-pixel point lands
    // on the 3D view. Unset: never captured.
    std::function<bool()> captureAllowed;
    std::function<bool(float, float)> viewAt;
    // Switches relative mouse mode; returns false when the platform refuses (default: SDL).
    std::function<bool(bool)> setRelativeMouse;

    float mouseDegreesPerCount = 0.1f;  // captured mouse, at the default look sensitivity
    float stickLook = 0.4f;             // look rate at full right-stick deflection, screen widths/s
    float stickDeadZone = 0.15f;        // fraction of full deflection that reads 0
    float stickCurve = 2.0f;            // look rate grows as deflection to this power (fine aim)

    // Drawable size, to place touch fingers (SDL gives them 0..1) and scale mouse pixels.
    void SetScreen(int drawableW, int drawableH, int windowW, int windowH);

    // Applies one event; true when it was an input or app event this class handles.
    bool Handle(const SDL_Event& e);
    // After the frame's events: publishes the mouse-look rate over `frameSeconds` (the unscaled
    // length of the coming frame) and the walking keys (a key tapped within the frame's events
    // walks for that one frame), and lets go of a capture that is no longer allowed.
    void EndEvents(float frameSeconds);
    bool mouseCaptured() const { return captured_; }
    // Forgets a capture waiting to come back (a new scene: the player captures anew there).
    void ForgetCapture() { restoreCapture_ = false; }
    // Lets go of every key, button, stick and drag (focus loss).
    void ReleaseAll();

    bool quitRequested() const { return quit_; }
    // True once per F12 press.
    bool TakeScreenshotRequest();

private:
    enum Key {
        kLeft,
        kRight,
        kBack,
        kForward,
        kInteract1,
        kInteract2,
        kDrop,
        kStand,
        kPause,
        kEscape,
        kAcBack,
        kKeyCount
    };
    void SetKey(int scancode, bool down);
    void ApplyKeys();
    void Stick(int axis, float value);
    void FocusLost();
    bool TryCapture();
    void ReleaseCapture();

    std::array<bool, kKeyCount> keys_{};
    // Pressed since the last EndEvents: a walking key let go again before any frame saw it
    // still walks for one frame.
    std::array<bool, kKeyCount> pressedSinceFrame_{};
    bool quit_ = false;
    bool screenshot_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    bool mouseOnControl_ = false;
    bool lookFed_ = false;
    bool captured_ = false;
    bool restoreCapture_ = false;  // ended by something over the view, not by the player
    bool clickJump_ = false;       // a captured left click holds "Jump"
    float hoverPx_ = 0;            // uncaptured mouse travel since the last use was noted
    float mouseAt_[2] = {0, 0};    // where the mouse finger last was, drawable pixels
    float leftStick_[2] = {0, 0}, rightStick_[2] = {0, 0};
    float dpad_[2] = {0, 0};  // -1, 0 or 1 each way, SDL's y down
    float lookX_ = 0, lookY_ = 0;
    float pxPerWindowX_ = 1, pxPerWindowY_ = 1;
    float screenW_ = 1280, screenH_ = 720;
};

}  // namespace lh
