#pragma once
// Desktop and phone bindings from SDL events to the virtual input:
//   keyboard  WASD / arrows walk, E or Space "Jump" (interact), Q "Sprint" (drop),
//             R "StandUP", P "Pause", Esc and the phone's back key (AC Back) "Back";
//             F12 asks for a screenshot;
//   mouse     dragging where no on-screen control is looks ("Mouse X"/"Mouse Y"); on a
//             control the mouse is one more finger;
//   touch     every finger goes to the on-screen controls;
//   gamepad   left stick walks, right stick looks, A "Jump", B "Sprint", Y "StandUP",
//             Start "Pause", Back (Select) "Back".
// Pointers are handed on as window-pixel events; focus loss and going to the background are
// reported once each. Handle() takes any SDL_Event, so tests push synthetic ones.
#include <array>
#include <functional>

union SDL_Event;

namespace lh {

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int pointer = 0;  // kMousePointer for the mouse, fingers count from 0
    float x = 0, y = 0;  // drawable pixels, origin top-left
};

class SdlInput {
public:
    static constexpr int kMousePointer = -1;

    // Gets the pointers; returns true when a control took a Down (else the mouse drag looks).
    std::function<bool(const PointerEvent&)> onPointer;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;

    float mouseLookPerPixel = 0.5f;  // look axis units per pixel dragged (per frame)
    float stickLook = 6.0f;          // look axis units at full right-stick deflection
    float stickDeadZone = 0.15f;     // fraction of full deflection

    // Drawable size, to place touch fingers (SDL gives them 0..1) and scale mouse pixels.
    void SetScreen(int drawableW, int drawableH, int windowW, int windowH);

    // Applies one event; true when it was an input or app event this class handles.
    bool Handle(const SDL_Event& e);
    // After the frame's events: publishes the mouse-look movement of this frame.
    void EndEvents();
    // Lets go of every key, button, stick and drag (focus loss).
    void ReleaseAll();

    bool quitRequested() const { return quit_; }
    // True once per F12 press.
    bool TakeScreenshotRequest();

private:
    enum Key { kLeft, kRight, kBack, kForward, kInteract1, kInteract2, kDrop, kStand, kPause,
               kEscape, kAcBack, kKeyCount };
    void SetKey(int scancode, bool down);
    void ApplyKeys();
    void Stick(int axis, float value);
    void FocusLost();

    std::array<bool, kKeyCount> keys_{};
    bool quit_ = false;
    bool screenshot_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    bool mouseOnControl_ = false;
    bool lookFed_ = false;
    float lookX_ = 0, lookY_ = 0;
    float pxPerWindowX_ = 1, pxPerWindowY_ = 1;
    float screenW_ = 1280, screenH_ = 720;
};

}  // namespace lh
