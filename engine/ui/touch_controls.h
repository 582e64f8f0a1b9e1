#pragma once
// The on-screen controls of a level: the walking stick bottom-left, the look pad over the
// right half, and the buttons Interact ("Jump"), Drop ("Sprint"), Stand up ("StandUP") and
// Pause ("Pause"). The game shows and hides the buttons with SetActive on their objects
// ("InteractButton", "DropButton", "StandUpButton", "PauseButton"); the three action buttons
// start hidden, Pause shown.
#include "engine/core/component.h"

namespace lh {

class GameObject;
class TouchButton;
class TouchJoystick;
class TouchLookPad;

class TouchControls : public Component {
public:
    // Builds the controls as a child "TouchControls" of `canvas` and returns its component.
    static TouchControls& Create(GameObject& canvas);

    TouchJoystick* joystick = nullptr;
    TouchLookPad* lookPad = nullptr;
    GameObject* interactButton = nullptr;
    GameObject* dropButton = nullptr;
    GameObject* standUpButton = nullptr;
    GameObject* pauseButton = nullptr;
};

}  // namespace lh
