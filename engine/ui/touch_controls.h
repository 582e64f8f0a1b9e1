#pragma once
// The on-screen controls of a level: the walking stick bottom-left, the look pad over the
// whole screen under them, and the buttons Interact ("Jump"), Drop ("Sprint"), Stand up
// ("StandUP") and Pause ("Pause"). The game shows and hides the buttons with SetActive on their
// objects ("InteractButton", "DropButton", "StandUpButton", "PauseButton"); the three action
// buttons start hidden, Pause shown.
//
// Every instance follows one style: a size factor (about each control's corner anchor) and an
// opacity factor over the designed look. While the player uses a keyboard, mouse or gamepad
// the stick and buttons are not drawn and take no pointers (the look pad still takes the
// mouse); the first touch brings them back.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class GameObject;
class Image;
class PointerTarget;
class RectTransform;
class Text;
class TouchButton;
class TouchJoystick;
class TouchLookPad;

class TouchControls : public Component {
public:
    // Builds the controls as a child "TouchControls" of `canvas` and returns its component.
    static TouchControls& Create(GameObject& canvas);

    // The style every instance follows (1, 1 = as designed); applied on the next Update.
    static void SetStyle(float sizeFactor, float opacityFactor);
    static float sizeFactor();
    static float opacityFactor();

    TouchJoystick* joystick = nullptr;
    TouchLookPad* lookPad = nullptr;
    GameObject* interactButton = nullptr;
    GameObject* dropButton = nullptr;
    GameObject* standUpButton = nullptr;
    GameObject* pauseButton = nullptr;

    // False while a keyboard, mouse or gamepad is in use.
    bool shown() const { return shown_; }
    void Update() override;
    // Applies the style and visibility now (tests, and right after building).
    void Refresh();

private:
    // One drawn piece of a control, with the values it was designed with.
    struct Part {
        RectTransform* rect = nullptr;
        Vec2 size{0}, offset{0};
        Image* image = nullptr;
        Vec4 colour{1};
        Text* text = nullptr;
        Vec4 textColour{1};
        float fontSize = 0;
        PointerTarget* target = nullptr;
    };
    void AddPart(GameObject& o);
    std::vector<Part> parts_;
    float joystickRadius_ = 0;
    float appliedSize_ = -1, appliedOpacity_ = -1;
    bool shown_ = true;
    bool appliedShown_ = true;
};

}  // namespace lh
