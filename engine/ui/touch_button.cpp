/*
 * Presses its input on the first finger down and releases it on the last finger up, counting the
 * fingers in between.
 */
#include "engine/ui/touch_button.h"

#include <nlohmann/json.hpp>

#include "engine/input/virtual_input.h"

namespace lh {

void TouchButton::OnPointerDown(int, Vec2) {
    if (fingers_++ == 0) Input::SetButton(InputSource::Touch, inputName, true);
}

void TouchButton::OnPointerUp(int, Vec2, bool) {
    // An unmatched up must not take the count below zero.
    if (fingers_ == 0) return;
    if (--fingers_ == 0) Input::SetButton(InputSource::Touch, inputName, false);
}

void TouchButton::DumpTo(nlohmann::json& rec) const { rec["touchButton"] = {{"held", held()}}; }

}  // namespace lh
