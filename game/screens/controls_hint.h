#pragma once
// The instructions card speaks of the controls in the player's hands: the stick and the Use
// button on a phone, keys and mouse on a desktop, the sticks and buttons of a gamepad. It starts
// with the platform's own (a desktop has not been touched) and follows the device the player
// uses last.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/virtual_input.h"

namespace lh {

class Text;

struct ControlsTexts {
    std::string touch, keysAndMouse, gamepad;
};

class ControlsHint : public Component {
public:
    Handle<Text> line;
    ControlsTexts texts;
    bool desktop = false;  // what to say before the player has used anything

    void Start() override;
    void Update() override;

private:
    void Show(InputSource source);
    InputSource seen_ = InputSource::Touch;
};

}  // namespace lh
