/*
 * Turns one finger's position into two virtual axes. The first finger down owns the stick until it
 * lifts; each of its moves is measured from the rect's centre, Set stores the value and writes
 * both axes, and Update places the knob from it.
 */
#include "engine/ui/touch_joystick.h"

#include "engine/core/game_object.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/rect_transform.h"

namespace lh {

void TouchJoystick::OnPointerDown(int pointer, Vec2 layoutPos) {
    if (held_) return;  // one finger steers
    held_ = true;
    finger_ = pointer;
    OnPointerMove(pointer, layoutPos);
}

void TouchJoystick::OnPointerMove(int pointer, Vec2 layoutPos) {
    if (!held_ || pointer != finger_ || radius <= 0) return;
    const auto* rt = GetComponent<RectTransform>();
    const Vec2 centre = rt ? rt->LayoutRect().centre() : Vec2(0);
    // With radius 90, a finger 45 right and 45 above gives (0.5, -0.5), then (0.5, 0.5) after the
    // flip; one 180 to the right has length 2 and is cut to 1.
    Vec2 v = (layoutPos - centre) / radius;
    v.y = -v.y;  // screen y grows downwards, "Vertical" grows forwards
    const float len = glm::length(v);
    if (len > 1) v /= len;
    if (len < deadZone) v = Vec2(0);
    Set(v);
}

void TouchJoystick::OnPointerUp(int pointer, Vec2, bool) {
    if (!held_ || pointer != finger_) return;
    held_ = false;
    Set(Vec2(0));
}

void TouchJoystick::OnDestroy() {
    // Without this, a stick destroyed while held would leave its last values on the axes.
    if (held_) Set(Vec2(0));
}

void TouchJoystick::Update() {
    if (RectTransform* k = knob.get()) k->offset = Vec2(value_.x, -value_.y) * radius;
}

void TouchJoystick::Set(Vec2 v) {
    value_ = v;
    Input::SetAxis(InputSource::Touch, horizontalAxis, v.x);
    Input::SetAxis(InputSource::Touch, verticalAxis, v.y);
}

}  // namespace lh
