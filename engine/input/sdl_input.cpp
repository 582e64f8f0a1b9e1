/*
 * Turns SDL events into named axes and buttons on Input, one source per device, and into pointer
 * events for on-screen controls. Handle is fed each event of a batch, then EndEvents closes the
 * batch before the frame reads the input. Keys, buttons and sticks are written as they arrive,
 * while mouse motion is summed in lookX_ and lookY_ and written as a rate in EndEvents. Mouse
 * capture decides what the mouse does: captured, motion looks and a click jumps; free, it presses
 * controls or drags the view. Losing focus releases everything held and remembers whether to take
 * the capture back.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/virtual_input.h"

namespace lh {

namespace {
constexpr float kStickFull = 32767.0f;  // SDL's axis range
// Every button name the gamepad branch of Handle can press. A new mapping there must be added here
// too, or unplugging the pad or losing focus would leave that button held.
constexpr const char* kPadButtons[] = {"Jump", "Sprint", "StandUP", "Pause", "Back"};
// Mouse travel without a button that counts as the player using the mouse, drawable pixels
// (a window opening under the cursor can report a small move).
constexpr float kHoverUsePx = 24.0f;
// Floor for the frame time that EndEvents divides by, so a zero-length frame cannot give an
// infinite look rate.
constexpr float kMinFrameSeconds = 1e-4f;

bool IsWalkKey(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT: return true;
        default: return false;
    }
}

// A stick's two axes with a radial dead zone: inside it reads 0, outside the magnitude is
// rescaled from the dead zone's edge to 1 and raised to `curve`.
void Shape(const float in[2], float deadZone, float curve, float out[2]) {
    // With a dead zone of 0.2 and a curve of 2, an input of (0.6, 0) has m = 0.6, rescaled to 0.4
    // / 0.8 = 0.5 and squared to 0.25, so out is (0.25, 0). Working on the length keeps the
    // direction unchanged, and the cap at 1 holds back diagonals longer than 1.
    const float m = std::sqrt(in[0] * in[0] + in[1] * in[1]);
    out[0] = out[1] = 0;
    if (m <= deadZone || m <= 0) return;
    const float k = std::pow(std::fmin(1.0f, (m - deadZone) / (1.0f - deadZone)), curve) / m;
    out[0] = in[0] * k;
    out[1] = in[1] * k;
}
}  // namespace

void SdlInput::SetScreen(int drawableW, int drawableH, int windowW, int windowH) {
    // A size of zero or less keeps the last good scale, which also avoids dividing by zero below.
    if (drawableW <= 0 || drawableH <= 0 || windowW <= 0 || windowH <= 0) return;
    screenW_ = static_cast<float>(drawableW);
    screenH_ = static_cast<float>(drawableH);
    // Mouse events come in window units, controls work in drawable pixels. A 1600 pixel drawable
    // in an 800 unit window gives 2.
    pxPerWindowX_ = screenW_ / static_cast<float>(windowW);
    pxPerWindowY_ = screenH_ / static_cast<float>(windowH);
}

// Returns true for every event type it has a case for, even when the event is then ignored, and
// false for the rest. Whether a control took a pointer press is kept in mouseOnControl_, not
// returned.
bool SdlInput::Handle(const SDL_Event& e) {
    auto pointer = [&](PointerEvent::Phase phase, int id, float x, float y) {
        return onPointer ? onPointer({phase, id, x, y}) : false;
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; return true;
        case SDL_APP_WILLENTERBACKGROUND: FocusLost(); return true;
        case SDL_APP_DIDENTERFOREGROUND:
            focused_ = true;
            if (onFocusGained) onFocusGained();
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                FocusLost();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                // Reached only after a loss, so a repeated focus event does not call onFocusGained
                // twice.
                focused_ = true;
                if (onFocusGained) onFocusGained();
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat must not count as a fresh press, in pressedSinceFrame_ or for the
            // screenshot key.
            if (e.key.repeat) return true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F12)
                screenshot_ = true;
            SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events on some platforms; the finger events cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            Input::NoteUse(InputSource::Mouse);
            if (captured_) {
                // Remembers that this click pressed Jump, so that the button coming up, or the
                // capture ending first, releases it exactly once.
                clickJump_ = true;
                Input::SetButton(InputSource::Mouse, "Jump", true);
                return true;
            }
            // A click on the view that wins the capture is used up by it: it neither jumps nor
            // starts a drag. If the capture fails, the click carries on as an ordinary press.
            if (viewAt && viewAt(e.button.x * pxPerWindowX_, e.button.y * pxPerWindowY_) &&
                TryCapture())
                return true;
            mouseDown_ = true;
            mouseAt_[0] = e.button.x * pxPerWindowX_;
            mouseAt_[1] = e.button.y * pxPerWindowY_;
            // The answer to the press settles the whole drag: if a control took it, motion goes to
            // that control, otherwise motion turns the view.
            mouseOnControl_ =
                pointer(PointerEvent::Phase::Down, kMousePointer, mouseAt_[0], mouseAt_[1]);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (clickJump_) {
                clickJump_ = false;
                Input::SetButton(InputSource::Mouse, "Jump", false);
            }
            if (mouseOnControl_)
                pointer(PointerEvent::Phase::Up, kMousePointer, e.button.x * pxPerWindowX_,
                        e.button.y * pxPerWindowY_);
            mouseDown_ = mouseOnControl_ = false;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (captured_ || mouseDown_) {
                Input::NoteUse(InputSource::Mouse);
            } else if ((hoverPx_ += std::fabs(static_cast<float>(e.motion.xrel)) +
                                    std::fabs(static_cast<float>(e.motion.yrel))) >= kHoverUsePx) {
                // Small moves add up across events until they reach the threshold, then the count
                // starts again.
                Input::NoteUse(InputSource::Mouse);
                hoverPx_ = 0;
            }
            if (captured_) {
                // Counts to degrees, then to the drawable pixels the rate is counted in (a
                // whole width is a whole turn at the default sensitivity).
                const float px = mouseDegreesPerCount / 360.0f * screenW_;
                // At 0.1 degrees a count and a drawable 1800 wide, px is 0.1 / 360 * 1800 = 0.5,
                // so 10 counts add 5 pixels of look.
                lookX_ += static_cast<float>(e.motion.xrel) * px;
                lookY_ += static_cast<float>(e.motion.yrel) * px;
            } else if (mouseOnControl_) {
                mouseAt_[0] = e.motion.x * pxPerWindowX_;
                mouseAt_[1] = e.motion.y * pxPerWindowY_;
                pointer(PointerEvent::Phase::Move, kMousePointer, mouseAt_[0], mouseAt_[1]);
            } else if (mouseDown_) {
                lookX_ += static_cast<float>(e.motion.xrel) * pxPerWindowX_;
                lookY_ += static_cast<float>(e.motion.yrel) * pxPerWindowY_;
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto phase = e.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                               : e.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                        : PointerEvent::Phase::Move;
            // Masked to 31 bits so the 64-bit finger id fits an int and is not negative.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            Input::NoteUse(InputSource::Touch);
            // Mouse travel from before the touch no longer counts towards switching back to the
            // mouse.
            hoverPx_ = 0;
            // SDL gives finger positions as fractions of the window, 0 to 1, so they scale by the
            // drawable size and not by the window ratio.
            pointer(phase, id, e.tfinger.x * screenW_, e.tfinger.y * screenH_);
            return true;
        }
        // SDL sends a controller's axis and button events only once it is opened. Here `which` is
        // a device index, while in the removal event it is an instance id.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            // Cleared before the Stick calls, because a D-pad direction still set would override
            // the zeroed stick. The loop covers the four stick axes, which come before the
            // triggers in SDL's enum.
            dpad_[0] = dpad_[1] = 0;
            for (int axis = 0; axis < SDL_CONTROLLER_AXIS_TRIGGERLEFT; ++axis) Stick(axis, 0);
            for (const char* b : kPadButtons) Input::SetButton(InputSource::Gamepad, b, false);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value) / kStickFull;
            // Drift inside the dead zone must not make the gamepad the device in use. Stick still
            // gets the value, so a stick coming to rest is seen.
            if (std::fabs(v) > stickDeadZone) Input::NoteUse(InputSource::Gamepad);
            Stick(e.caxis.axis, v);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) Input::NoteUse(InputSource::Gamepad);
            const char* name = nullptr;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: name = "Jump"; break;
                case SDL_CONTROLLER_BUTTON_B: name = "Sprint"; break;
                case SDL_CONTROLLER_BUTTON_Y: name = "StandUP"; break;
                case SDL_CONTROLLER_BUTTON_START: name = "Pause"; break;
                case SDL_CONTROLLER_BUTTON_BACK: name = "Back"; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[0] = down ? -1.0f : 0.0f; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[0] = down ? 1.0f : 0.0f; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[1] = down ? -1.0f : 0.0f; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[1] = down ? 1.0f : 0.0f; break;
                default: break;
            }
            // SDL numbers the four D-pad buttons in a row, up first and right last. Axis -1 stores
            // no stick value and only works the axes out again with the new D-pad state.
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_DPAD_UP &&
                e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                Stick(-1, 0);
            if (name) Input::SetButton(InputSource::Gamepad, name, down);
            return true;
        }
        default: return false;
    }
}

void SdlInput::SetKey(int scancode, bool down) {
    Key k;
    switch (scancode) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT: k = kLeft; break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT: k = kRight; break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN: k = kBack; break;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP: k = kForward; break;
        case SDL_SCANCODE_E: k = kInteract1; break;
        case SDL_SCANCODE_SPACE: k = kInteract2; break;
        case SDL_SCANCODE_Q: k = kDrop; break;
        case SDL_SCANCODE_R: k = kStand; break;
        case SDL_SCANCODE_P: k = kPause; break;
        case SDL_SCANCODE_ESCAPE: k = kEscape; break;
        case SDL_SCANCODE_AC_BACK: k = kAcBack; break;
        default: return;
    }
    if (down) {
        Input::NoteUse(InputSource::Keyboard);
        // Starting to walk also takes the mouse, so the player can look around without clicking
        // the view first. TryCapture still refuses when the game does not allow it.
        if (IsWalkKey(scancode) && !captured_) TryCapture();
    }
    keys_[k] = down;
    // Keeps a tap whose press and release fall in the same batch: keys_ is already false again by
    // EndEvents, but this flag still makes it walk for one frame.
    if (down) pressedSinceFrame_[k] = true;
    ApplyKeys();
}

void SdlInput::ApplyKeys() {
    // The buttons keep their own press until a frame sees it; the walking axes need it here.
    auto walks = [&](Key k) { return keys_[k] || pressedSinceFrame_[k]; };
    auto axis = [&](Key neg, Key pos) {
        return (walks(pos) ? 1.0f : 0.0f) - (walks(neg) ? 1.0f : 0.0f);
    };
    // Opposite keys cancel out: left and right together give 1 - 1 = 0.
    Input::SetAxis(InputSource::Keyboard, "Horizontal", axis(kLeft, kRight));
    Input::SetAxis(InputSource::Keyboard, "Vertical", axis(kBack, kForward));
    // The two interact keys have a slot each, so letting go of one while the other is held keeps
    // Jump down.
    Input::SetButton(InputSource::Keyboard, "Jump", keys_[kInteract1] || keys_[kInteract2]);
    Input::SetButton(InputSource::Keyboard, "Sprint", keys_[kDrop]);
    Input::SetButton(InputSource::Keyboard, "StandUP", keys_[kStand]);
    Input::SetButton(InputSource::Keyboard, "Pause", keys_[kPause]);
    Input::SetButton(InputSource::Keyboard, "Back", keys_[kEscape] || keys_[kAcBack]);
}

// Stores one stick axis, then rebuilds all four gamepad axes, since the dead zone needs both
// halves of a stick together.
void SdlInput::Stick(int axis, float value) {
    // SDL's range reaches -32768, which divided by 32767 is slightly below -1.
    value = std::fmax(-1.0f, std::fmin(1.0f, value));
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: leftStick_[0] = value; break;
        case SDL_CONTROLLER_AXIS_LEFTY: leftStick_[1] = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_[0] = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_[1] = value; break;
        case -1: break;  // the D-pad changed
        // Triggers and unknown axes change nothing, so the axes are not written again.
        default: return;
    }
    // Walking stays linear past the dead zone; looking gets the curve. SDL's sticks read y
    // down; the game's axes read up / forwards.
    float walk[2], look[2];
    Shape(leftStick_, stickDeadZone, 1.0f, walk);
    Shape(rightStick_, stickDeadZone, stickCurve, look);
    // The D-pad walks (and moves menu focus) like the stick; held, it wins over the stick.
    if (dpad_[0] != 0 || dpad_[1] != 0) {
        walk[0] = dpad_[0];
        walk[1] = dpad_[1];
    }
    Input::SetAxis(InputSource::Gamepad, "Horizontal", walk[0]);
    // Up on the D-pad or stick is -1 here and becomes +1, forwards.
    Input::SetAxis(InputSource::Gamepad, "Vertical", -walk[1]);
    Input::SetAxis(InputSource::Gamepad, "Mouse X", look[0] * stickLook);
    Input::SetAxis(InputSource::Gamepad, "Mouse Y", -look[1] * stickLook);
}

// Call once after the frame's events have gone through Handle. The taps must be applied before
// their flags are cleared; the axes then hold that value until the next ApplyKeys, which falls
// back to the keys really held.
void SdlInput::EndEvents(float frameSeconds) {
    // The coming frame sees this batch's taps; the next batch starts from the keys held.
    ApplyKeys();
    pressedSinceFrame_.fill(false);
    // Asked anew each frame, so the capture ends as soon as the game stops allowing it and comes
    // back by itself once it is allowed again. With no captureAllowed set, the mouse is never
    // captured.
    const bool allowed = captureAllowed && captureAllowed();
    if (captured_ && !allowed) {
        ReleaseCapture();
        restoreCapture_ = true;
    } else if (!captured_ && restoreCapture_ && allowed && focused_ && TryCapture()) {
        restoreCapture_ = false;
    }
    // lookFed_ means the last write was not zero. One more pass then writes 0, as the axis would
    // otherwise keep its last rate and the view would go on turning; after that the axis is left
    // alone.
    if (lookX_ == 0 && lookY_ == 0 && !lookFed_) return;
    // Pixels over the screen's width and the frame's seconds: the look pad's unit.
    const float per = 1.0f / (screenW_ * std::fmax(frameSeconds, kMinFrameSeconds));
    // 50 pixels on a 1000 pixel wide screen in 0.02 s give 50 / (1000 * 0.02) = 2.5 screen widths
    // a second. Both axes divide by the width, so a move turns equally far either way.
    Input::SetAxis(InputSource::Mouse, "Mouse X", lookX_ * per);
    Input::SetAxis(InputSource::Mouse, "Mouse Y", -lookY_ * per);
    // Must be read before the sums are cleared on the next line.
    lookFed_ = lookX_ != 0 || lookY_ != 0;
    lookX_ = lookY_ = 0;
}

bool SdlInput::TryCapture() {
    // Returns whether the mouse is captured: true if it already was, false when capturing is not
    // allowed now.
    if (captured_ || !(captureAllowed && captureAllowed())) return captured_;
    const bool ok =
        setRelativeMouse ? setRelativeMouse(true) : SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    // A refusal changes no state, so a pending restoreCapture_ stays set and EndEvents tries again
    // next frame.
    if (!ok) return false;
    captured_ = true;
    restoreCapture_ = false;
    // A drag that was going on ends where the mouse is; from now on motion looks by itself.
    if (mouseOnControl_ && onPointer)
        onPointer({PointerEvent::Phase::Up, kMousePointer, mouseAt_[0], mouseAt_[1]});
    mouseDown_ = mouseOnControl_ = false;
    return true;
}

// Leaves restoreCapture_ to the caller, since only the caller knows whether the capture should
// come back.
void SdlInput::ReleaseCapture() {
    if (!captured_) return;
    captured_ = false;
    if (setRelativeMouse) {
        setRelativeMouse(false);
    } else {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    // The mouse button may still be down; its later release finds clickJump_ false and leaves Jump
    // alone.
    if (clickJump_) {
        clickJump_ = false;
        Input::SetButton(InputSource::Mouse, "Jump", false);
    }
    lookX_ = lookY_ = 0;
    lookFed_ = true;  // the next EndEvents writes 0
}

void SdlInput::ReleaseAll() {
    ReleaseCapture();
    keys_.fill(false);
    // Both key arrays must be empty before ApplyKeys, or a tap from this batch would set a walking
    // axis again.
    pressedSinceFrame_.fill(false);
    ApplyKeys();
    dpad_[0] = dpad_[1] = 0;
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_TRIGGERLEFT; ++axis) Stick(axis, 0);
    for (const char* b : kPadButtons) Input::SetButton(InputSource::Gamepad, b, false);
    mouseDown_ = mouseOnControl_ = false;
    lookX_ = lookY_ = 0;
    lookFed_ = true;  // the next EndEvents writes 0
}

// Reading clears the request, so one F12 press is reported once, and several presses before a read
// count as one.
bool SdlInput::TakeScreenshotRequest() {
    const bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void SdlInput::FocusLost() {
    // The level pauses on focus loss; its Resume gives the mouse back as the player had it.
    if (captured_) restoreCapture_ = true;
    // Comes after the check above, because releasing clears captured_.
    ReleaseAll();
    // Minimising can bring a second loss event. Input is released each time, but onFocusLost runs
    // once until focus returns.
    if (!focused_) return;
    focused_ = false;
    if (onFocusLost) onFocusLost();
}

}  // namespace lh
