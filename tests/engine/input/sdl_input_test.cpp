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

struct Bindings : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Frame() {
        in.EndEvents();
        Input::BeginFrame();
    }
    SdlInput in;
};

TEST_F(Bindings, KeysWalkAndPressTheNamedButtons) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float value;
    } walk[] = {{SDL_SCANCODE_W, "Vertical", 1},   {SDL_SCANCODE_UP, "Vertical", 1},
                {SDL_SCANCODE_S, "Vertical", -1},  {SDL_SCANCODE_DOWN, "Vertical", -1},
                {SDL_SCANCODE_D, "Horizontal", 1}, {SDL_SCANCODE_RIGHT, "Horizontal", 1},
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
    } presses[] = {{SDL_SCANCODE_E, "Jump"},    {SDL_SCANCODE_SPACE, "Jump"}, {SDL_SCANCODE_Q, "Sprint"},
                   {SDL_SCANCODE_R, "StandUP"}, {SDL_SCANCODE_P, "Pause"},   {SDL_SCANCODE_ESCAPE, "Back"},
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
    axis(SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 1000);   // inside the dead zone
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -0.5f * in.stickLook, 1e-3);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);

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
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 40 * in.mouseLookPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 16 * in.mouseLookPerPixel);  // dragging up looks up
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);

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

}  // namespace
}  // namespace lh
