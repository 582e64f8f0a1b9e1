// SDL events into the virtual input, with synthetic events pushed straight into the handler.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/sdl_input.h"
#include "engine/input/virtual_input.h"

namespace lh {
namespace {

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

constexpr float kFrame = 1.0f / 60;  // seconds

struct Bindings : ::testing::Test {
    InputScope input;
    void Frame(float seconds = kFrame) {
        in.EndEvents(seconds);
        Input::BeginFrame();
    }
    SdlInput in;
};

TEST_F(Bindings, KeysWalkAndPressTheNamedButtons) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float value;
    } walk[] = {{SDL_SCANCODE_W, "Vertical", 1},    {SDL_SCANCODE_UP, "Vertical", 1},
                {SDL_SCANCODE_S, "Vertical", -1},   {SDL_SCANCODE_DOWN, "Vertical", -1},
                {SDL_SCANCODE_D, "Horizontal", 1},  {SDL_SCANCODE_RIGHT, "Horizontal", 1},
                {SDL_SCANCODE_A, "Horizontal", -1}, {SDL_SCANCODE_LEFT, "Horizontal", -1}};
    for (const Case& c : walk) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        in.Handle(Key(c.key, true));
        Frame();
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        in.Handle(Key(c.key, false));
        Frame();
        EXPECT_EQ(Input::GetAxis(c.axis), 0);
    }
    struct Press {
        SDL_Scancode key;
        const char* button;
    } presses[] = {{SDL_SCANCODE_E, "Jump"},      {SDL_SCANCODE_SPACE, "Jump"},
                   {SDL_SCANCODE_Q, "Sprint"},    {SDL_SCANCODE_R, "StandUP"},
                   {SDL_SCANCODE_P, "Pause"},     {SDL_SCANCODE_ESCAPE, "Back"},
                   {SDL_SCANCODE_AC_BACK, "Back"}};
    for (const Press& p : presses) {
        SCOPED_TRACE(SDL_GetScancodeName(p.key));
        in.Handle(Key(p.key, true));
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(p.button));
        in.Handle(Key(p.key, false));
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(p.button));
    }
}

TEST_F(Bindings, AWalkingKeyTappedBetweenTwoFramesWalksForOneFrame) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float value;
    } taps[] = {{SDL_SCANCODE_W, "Vertical", 1}, {SDL_SCANCODE_LEFT, "Horizontal", -1}};
    for (const Case& c : taps) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        in.Handle(Key(c.key, true));
        in.Handle(Key(c.key, false));
        Frame();
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        Frame();
        EXPECT_EQ(Input::GetAxis(c.axis), 0);
    }
    // A tap during a held opposite key cancels it for that frame, as holding both does.
    in.Handle(Key(SDL_SCANCODE_D, true));
    Frame();
    in.Handle(Key(SDL_SCANCODE_A, true));
    in.Handle(Key(SDL_SCANCODE_A, false));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    // Focus loss forgets a tap as it forgets the keys held.
    in.Handle(Key(SDL_SCANCODE_S, true));
    in.Handle(Key(SDL_SCANCODE_S, false));
    in.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(Bindings, OppositeKeysCancelAndTwoKeysOfOneButtonHoldIt) {
    in.Handle(Key(SDL_SCANCODE_A, true));
    in.Handle(Key(SDL_SCANCODE_D, true));
    in.Handle(Key(SDL_SCANCODE_E, true));
    in.Handle(Key(SDL_SCANCODE_SPACE, true));
    in.Handle(Key(SDL_SCANCODE_SPACE, false));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(Input::GetButton("Jump"));  // E is still held
    in.Handle(Key(SDL_SCANCODE_A, false));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(Bindings, GamepadSticksAndButtons) {
    auto axis = [&](SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = v;
        in.Handle(e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: forwards
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7071f, 1e-3);  // one stick, one unit circle
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7071f, 1e-3);
    EXPECT_EQ(Input::lastUsed(), InputSource::Gamepad);
    // The D-pad walks too (and moves a menu's focus), over the stick while held.
    auto dpad = [&](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        in.Handle(e);
    };
    dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), -1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7071f, 1e-3);  // back to the stick

    // The right stick: a radial dead zone, then the rate grows as the square of the travel
    // beyond it, up to stickLook at full deflection.
    struct Look {
        const char* what;
        float x, y;          // deflection, SDL's y down
        float rateX, rateY;  // expected, in units of stickLook
    } looks[] = {
        {"resting drift reads nothing", 0.1f, -0.08f, 0, 0},
        {"half left turns slowly", -0.5f, 0, -0.1696f, 0},
        {"full right", 1, 0, 1, 0},
        {"full up looks up", 0, -1, 0, 1},
        {"full diagonal keeps the full rate", 0.7071f, 0.7071f, 0.7071f, -0.7071f},
    };
    for (const Look& c : looks) {
        SCOPED_TRACE(c.what);
        axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(c.x * 32767));
        axis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<Sint16>(c.y * 32767));
        Frame();
        EXPECT_NEAR(Input::GetAxis("Mouse X"), c.rateX * in.stickLook, 2e-3);
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), c.rateY * in.stickLook, 2e-3);
    }

    struct Case {
        SDL_GameControllerButton b;
        const char* name;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, "Jump"},
                 {SDL_CONTROLLER_BUTTON_B, "Sprint"},
                 {SDL_CONTROLLER_BUTTON_Y, "StandUP"},
                 {SDL_CONTROLLER_BUTTON_START, "Pause"},
                 {SDL_CONTROLLER_BUTTON_BACK, "Back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(c.b);
        in.Handle(e);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.name));
        e.type = SDL_CONTROLLERBUTTONUP;
        in.Handle(e);
        Frame();
        EXPECT_FALSE(Input::GetButton(c.name));
    }
}

TEST_F(Bindings, MouseIsAFingerOnControlsAndDragLooksElsewhere) {
    std::vector<PointerEvent> seen;
    bool onControl = true;
    in.onPointer = [&](const PointerEvent& e) {
        seen.push_back(e);
        return onControl;
    };
    in.SetScreen(2560, 1440, 1280, 720);  // high-DPI: two pixels per window unit
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    in.Handle(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 50;
    e.motion.xrel = 10;
    in.Handle(e);
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, PointerEvent::Phase::Down);
    EXPECT_EQ(seen[0].pointer, SdlInput::kMousePointer);
    EXPECT_FLOAT_EQ(seen[0].x, 200);
    EXPECT_EQ(seen[1].phase, PointerEvent::Phase::Move);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // a control has it: no look
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    in.Handle(up);
    EXPECT_EQ(seen.back().phase, PointerEvent::Phase::Up);

    onControl = false;  // now press on the open view and drag
    e.type = SDL_MOUSEBUTTONDOWN;
    in.Handle(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 10;
    e.motion.yrel = -4;
    in.Handle(e);
    in.Handle(e);
    Frame();
    // A rate: 40 drawable pixels of a 2560-pixel-wide screen over one frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 40.0f / 2560 / kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 16.0f / 2560 / kFrame);  // dragging up looks up
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    // The same movement over a frame three times as long reads a third: rate times frame time
    // is the distance either way.
    in.Handle(e);
    in.Handle(e);
    Frame(3 * kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X") * 3 * kFrame, 40.0f / 2560);

    // Fingers come through in drawable pixels.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    in.Handle(f);
    EXPECT_EQ(seen.back().pointer, 3);
    EXPECT_FLOAT_EQ(seen.back().x, 1280);
    EXPECT_FLOAT_EQ(seen.back().y, 360);
}

TEST_F(Bindings, FocusLossIsReportedOnceAndLetsGoOfEverything) {
    int lost = 0, gained = 0;
    in.onFocusLost = [&] { ++lost; };
    in.onFocusGained = [&] { ++gained; };
    in.Handle(Key(SDL_SCANCODE_W, true));
    Frame();
    ASSERT_EQ(Input::GetAxis("Vertical"), 1);
    in.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    in.Handle(bg);
    in.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    Frame();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    in.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    in.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 2);

    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_FALSE(in.quitRequested());
    in.Handle(q);
    EXPECT_TRUE(in.quitRequested());
    in.Handle(Key(SDL_SCANCODE_F12, true));
    EXPECT_TRUE(in.TakeScreenshotRequest());
    EXPECT_FALSE(in.TakeScreenshotRequest());
}

SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Desktop habits: a click on the view or a walking key captures the mouse (when allowed),
// captured motion looks without a button and a click uses; capture ends when no longer allowed
// and on focus loss.
TEST_F(Bindings, MouseCaptureStartsInTheViewAndEndsWhenNotAllowed) {
    bool allowed = true, relative = false;
    int pointerEvents = 0;
    in.captureAllowed = [&] { return allowed; };
    in.viewAt = [](float x, float) { return x > 100; };  // a control sits left of x = 100
    in.setRelativeMouse = [&](bool on) {
        relative = on;
        return true;
    };
    in.onPointer = [&](const PointerEvent&) {
        ++pointerEvents;
        return true;
    };

    in.Handle(MouseButton(true, 50, 50));  // on the control: a finger, no capture
    in.Handle(MouseButton(false, 50, 50));
    EXPECT_FALSE(in.mouseCaptured());
    EXPECT_EQ(pointerEvents, 2);

    in.Handle(MouseButton(true, 640, 360));  // on the view
    in.Handle(MouseButton(false, 640, 360));
    ASSERT_TRUE(in.mouseCaptured());
    EXPECT_TRUE(relative);
    EXPECT_EQ(pointerEvents, 2);
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));  // the capturing click does not use

    in.Handle(MouseMove(32, 0));  // no button held
    Frame();
    // Counts at a fixed angle each, whatever the window: 32 counts turn 3.2 degrees.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X") * kFrame * 360, 32 * in.mouseDegreesPerCount);
    in.Handle(MouseButton(true, 640, 360));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    in.Handle(MouseButton(false, 640, 360));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    allowed = false;  // paused, or a panel opened
    Frame();
    EXPECT_FALSE(in.mouseCaptured());
    EXPECT_FALSE(relative);
    in.Handle(Key(SDL_SCANCODE_W, true));  // not allowed: no capture
    in.Handle(Key(SDL_SCANCODE_W, false));
    EXPECT_FALSE(in.mouseCaptured());

    allowed = true;
    in.Handle(Key(SDL_SCANCODE_E, true));  // not a walking key
    EXPECT_FALSE(in.mouseCaptured());
    in.Handle(Key(SDL_SCANCODE_W, true));
    EXPECT_TRUE(in.mouseCaptured());
    in.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(in.mouseCaptured());
    EXPECT_FALSE(relative);
    in.Handle(Key(SDL_SCANCODE_W, false));

    // A drag that began while capture was not allowed ends where the mouse is when a walking
    // key captures it.
    std::vector<PointerEvent> seen;
    in.onPointer = [&](const PointerEvent& e) {
        seen.push_back(e);
        return true;
    };
    allowed = false;
    in.Handle(MouseButton(true, 640, 360));
    SDL_Event drag = MouseMove(60, 0);
    drag.motion.x = 700;
    drag.motion.y = 360;
    in.Handle(drag);
    allowed = true;
    in.Handle(Key(SDL_SCANCODE_W, true));
    EXPECT_TRUE(in.mouseCaptured());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].phase, PointerEvent::Phase::Up);
    EXPECT_FLOAT_EQ(seen[2].x, 700);
    EXPECT_FLOAT_EQ(seen[2].y, 360);
}

// A capture that ended because something covered the view comes back when it goes; one the
// player never had, or one forgotten (a new scene), does not.
TEST_F(Bindings, ACaptureEndedByAPanelOrFocusLossComesBackWhenAllowedAgain) {
    bool allowed = true;
    in.captureAllowed = [&] { return allowed; };
    in.viewAt = [](float, float) { return true; };
    in.setRelativeMouse = [](bool) { return true; };
    struct Case {
        const char* what;
        bool captured;
        bool focusLoss;
        bool forget;
        bool back;
    } cases[] = {
        {"a panel over the view", true, false, false, true},
        {"focus lost, then Resume", true, true, false, true},
        {"never captured", false, false, false, false},
        {"forgotten by a scene change", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.captured) {
            in.Handle(MouseButton(true, 640, 360));
            in.Handle(MouseButton(false, 640, 360));
        }
        Frame();
        ASSERT_EQ(in.mouseCaptured(), c.captured);
        allowed = false;
        if (c.focusLoss) in.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
        Frame();
        EXPECT_FALSE(in.mouseCaptured());
        if (c.focusLoss) {
            in.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
            Frame();
            EXPECT_FALSE(in.mouseCaptured()) << "still paused: not yet";
        }
        if (c.forget) in.ForgetCapture();
        allowed = true;
        Frame();
        EXPECT_EQ(in.mouseCaptured(), c.back);
        allowed = false;  // free for the next case
        Frame();
        in.ForgetCapture();
        allowed = true;
    }
}

TEST_F(Bindings, TheLastDeviceUsedIsNoted) {
    EXPECT_EQ(Input::lastUsed(), InputSource::Touch);
    in.Handle(MouseMove(5, 5));  // a nudge of the mouse is not use
    EXPECT_EQ(Input::lastUsed(), InputSource::Touch);
    in.Handle(Key(SDL_SCANCODE_D, true));
    EXPECT_EQ(Input::lastUsed(), InputSource::Keyboard);
    in.Handle(MouseMove(20, 10));
    EXPECT_EQ(Input::lastUsed(), InputSource::Mouse);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    in.Handle(f);
    EXPECT_EQ(Input::lastUsed(), InputSource::Touch);
}

}  // namespace
}  // namespace lh
