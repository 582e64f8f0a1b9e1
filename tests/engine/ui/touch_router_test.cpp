// Pointer routing over the on-screen controls, in layout coordinates and without GL: what the
// player's fingers do to the virtual input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_joystick.h"
#include "engine/ui/touch_look_pad.h"
#include "engine/ui/touch_router.h"
#include "engine/ui/virtual_fingers.h"

namespace lh {
namespace {

constexpr float kFrame = 1.0f / 60;  // seconds

struct Controls {
    Controls() {
        canvas.SetScreenSize(1920, 1080);  // scale 1.5: screen pixels differ from layout units
    }
    // Screen pixels of a widget's centre.
    Vec2 Centre(const GameObject& o) const {
        return canvas.ToScreen(o.GetComponent<RectTransform>()->LayoutRect()).centre();
    }
    // Ends the event batch and latches the frame, as the app does.
    void Frame() {
        router.EndEvents(kFrame);
        Input::BeginFrame();
    }

    InputScope input;  // declared first: ends after the world
    World world;
    GameObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    TouchControls& tc = TouchControls::Create(canvasObject);
    TouchRouter router{world};
};

TEST(TouchRouter, WalkAndLookWithTwoFingersAtOnce) {
    Controls c;
    const Vec2 stick = c.Centre(c.tc.joystick->gameObject());
    const Vec2 look{1300, 300};
    ASSERT_TRUE(c.router.PointerDown(1, stick));
    ASSERT_TRUE(c.router.PointerDown(2, look));
    const float r = c.tc.joystick->radius * c.canvas.scale();
    c.router.PointerMove(1, stick + Vec2(r, -r));  // up and right, past the edge
    c.router.PointerMove(2, look + Vec2(30, 0));
    c.router.PointerMove(2, look + Vec2(60, 15));
    c.Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7071f, 1e-3);  // clamped to the unit circle
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7071f, 1e-3);
    // Look rates: layout units over the layout's width (1280) and the frame.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 60 / 1.5f / 1280 / kFrame, 1e-3);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -15 / 1.5f / 1280 / kFrame, 1e-3);

    // A frame without movement looks nowhere but keeps walking.
    c.Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7071f, 1e-3);

    // The look finger cannot steal the stick, and lifting the stick finger stops walking.
    c.router.PointerMove(2, stick);
    c.router.PointerUp(1, stick + Vec2(r, -r));
    c.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_NE(Input::GetAxis("Mouse X"), 0);
}

TEST(TouchRouter, AFingerThatStartsOnAButtonBelongsToIt) {
    Controls c;
    c.tc.interactButton->SetActive(true);
    const Vec2 at = c.Centre(*c.tc.interactButton);
    ASSERT_TRUE(c.router.PointerDown(7, at));
    c.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Dragging off over the look pad neither looks nor lets go.
    c.router.PointerMove(7, at - Vec2(400, 300));
    c.Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_TRUE(Input::GetButton("Jump"));
    c.router.PointerUp(7, at - Vec2(400, 300));
    c.Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST(TouchRouter, HiddenButtonsSendNothing) {
    struct Case {
        const char* input;
        GameObject* TouchControls::*button;
    } cases[] = {{"Jump", &TouchControls::interactButton},
                 {"Sprint", &TouchControls::dropButton},
                 {"StandUP", &TouchControls::standUpButton},
                 {"Pause", &TouchControls::pauseButton}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input);
        Controls c;
        GameObject& button = *(c.tc.*k.button);
        button.SetActive(true);
        const Vec2 at = c.Centre(button);
        // Shown: a tap presses it.
        c.router.PointerDown(1, at);
        c.Frame();
        EXPECT_TRUE(Input::GetButtonDown(k.input));
        c.router.PointerUp(1, at);
        c.Frame();
        // Hidden: the same tap presses nothing.
        button.SetActive(false);
        c.router.PointerDown(2, at);
        c.Frame();
        EXPECT_FALSE(Input::GetButton(k.input));
        c.router.PointerUp(2, at);
        // Hidden while held: released at once.
        button.SetActive(true);
        c.router.PointerDown(3, at);
        c.Frame();
        ASSERT_TRUE(Input::GetButton(k.input));
        button.SetActive(false);
        c.Frame();
        EXPECT_TRUE(Input::GetButtonUp(k.input));
        EXPECT_FALSE(c.router.owns(3));
    }
}

// Keyboard, mouse or gamepad use hides the stick and buttons (not drawn, no fingers taken; the
// look pad still takes the mouse), and the first touch brings them back.
TEST(TouchRouter, ControlsHideWhileADesktopDeviceIsUsedAndReturnAtATouch) {
    for (InputSource desktop : {InputSource::Keyboard, InputSource::Mouse, InputSource::Gamepad}) {
        Controls c;
        const Vec2 stick = c.Centre(c.tc.joystick->gameObject());
        auto drawn = [&] {
            std::vector<UiDrawCmd> cmds;
            c.canvas.BuildDrawList(0, cmds);
            return cmds.size();
        };
        const size_t shownCmds = drawn();
        ASSERT_GT(shownCmds, 0u);
        Input::NoteUse(desktop);
        c.world.Frame(kFrame);
        EXPECT_FALSE(c.tc.shown());
        EXPECT_EQ(drawn(), 0u);
        ASSERT_TRUE(c.router.PointerDown(1, stick)) << "the look pad takes it instead";
        c.router.PointerMove(1, stick + Vec2(60, 0));
        c.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
        EXPECT_GT(Input::GetAxis("Mouse X"), 0);
        c.router.PointerUp(1, stick + Vec2(60, 0));

        Input::NoteUse(InputSource::Touch);
        c.world.Frame(kFrame);
        EXPECT_EQ(drawn(), shownCmds);
        c.router.PointerDown(2, stick);
        c.router.PointerMove(2, stick + Vec2(60, 0));
        c.Frame();
        EXPECT_GT(Input::GetAxis("Horizontal"), 0);
    }
}

// The size setting grows each control about its corner; opacity fades the designed colours.
TEST(TouchRouter, ControlsFollowTheSizeAndOpacityStyle) {
    Controls c;
    const UiRect small = c.tc.joystick->GetComponent<RectTransform>()->LayoutRect();
    const float radius = c.tc.joystick->radius;
    const float alpha = c.tc.joystick->GetComponent<Image>()->color.a;
    TouchControls::SetStyle(1.5f, 0.5f);
    c.world.Frame(kFrame);
    const UiRect big = c.tc.joystick->GetComponent<RectTransform>()->LayoutRect();
    EXPECT_FLOAT_EQ(big.size.x, small.size.x * 1.5f);
    EXPECT_FLOAT_EQ(c.tc.joystick->radius, radius * 1.5f);
    EXPECT_FLOAT_EQ(c.tc.joystick->GetComponent<Image>()->color.a, alpha * 0.5f);
    // Still in the corner: the gap to the screen's bottom-left grows with the control.
    const float bottomGapSmall = 720 - small.position.y - small.size.y;
    const float bottomGapBig = 720 - big.position.y - big.size.y;
    EXPECT_GT(bottomGapBig, bottomGapSmall);
    EXPECT_LT(big.position.x + big.size.x, 640);
    TouchControls::SetStyle(1, 1);
}

// The QA script's finger works the stick and the buttons as a real one does; its positions are
// on the 1280x720 reference canvas whatever the screen.
TEST(TouchRouter, AScriptedFingerWalksAndPressesButtons) {
    Controls c;
    VirtualFingers fingers(c.router);
    fingers.SetScreen(c.canvas.screenSize());
    auto frame = [&] {
        fingers.Step(kFrame);
        c.Frame();
    };
    const Vec2 stick = c.tc.joystick->GetComponent<RectTransform>()
                           ->LayoutRect()
                           .centre();  // layout = reference here
    fingers.Drag(stick, stick + Vec2(0, -c.tc.joystick->radius), 0.5);
    for (int i = 0; i < 24; ++i) frame();  // 0.4 s: most of the way
    EXPECT_GT(Input::GetAxis("Vertical"), 0.6f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_FALSE(fingers.busy());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "lifted at the end";

    c.tc.interactButton->SetActive(true);
    const Vec2 use = c.tc.interactButton->GetComponent<RectTransform>()->LayoutRect().centre();
    fingers.Drag(use, use, 0);
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST(TouchRouter, ButtonClicksOnReleaseInsideOnly) {
    Controls c;
    GameObject& o = CreateUiObject(c.canvasObject, "MoreGamesButton", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {200, 80});
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    int clicks = 0;
    b.AddListener([&] { ++clicks; });
    TraceRecorder trace;
    const Vec2 at = c.Centre(o);

    c.router.PointerDown(1, at);
    EXPECT_TRUE(b.pressed());
    c.router.PointerUp(1, at + Vec2(10, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.pressed());
    c.router.PointerDown(1, at);
    c.router.PointerUp(1, at + Vec2(0, 400));  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(trace.Of("ui").size(), 1u);
    EXPECT_EQ(trace.Of("ui")[0]["name"], "MoreGamesButton");

    // A button that is not interactable lets the finger through to what is under it.
    b.interactable = false;
    EXPECT_TRUE(c.router.PointerDown(2, at));  // the look pad under it
    c.router.PointerUp(2, at);
    EXPECT_EQ(clicks, 1);
    // Released by ReleaseAll (focus loss): no click.
    b.interactable = true;
    c.router.PointerDown(3, at);
    c.router.ReleaseAll();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(clicks, 1);
}

TEST(TouchRouter, TopCanvasTakesPointersFirst) {
    Controls c;
    GameObject& overlay = c.world.CreateObject("PauseCanvas");
    Canvas& top = overlay.AddComponentWith<Canvas>([](Canvas& cv) { cv.sortOrder = 5; });
    top.SetScreenSize(1920, 1080);
    GameObject& panel = CreateStretchedUiObject(overlay, "PausePanel");
    Button& resume = panel.AddComponent<Button>();
    int clicks = 0;
    resume.AddListener([&] { ++clicks; });
    const Vec2 stick = c.Centre(c.tc.joystick->gameObject());
    c.router.PointerDown(1, stick);
    c.router.PointerUp(1, stick);
    c.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace lh
