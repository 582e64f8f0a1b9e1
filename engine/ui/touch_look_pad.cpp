#include "engine/ui/touch_look_pad.h"

#include "engine/input/virtual_input.h"

namespace lh {

void TouchLookPad::OnPointerDown(int pointer, Vec2 layoutPos) {
    if (held_) return;  // one finger looks
    held_ = true;
    finger_ = pointer;
    last_ = layoutPos;
}

void TouchLookPad::OnPointerMove(int pointer, Vec2 layoutPos) {
    if (!held_ || pointer != finger_) return;
    pending_ += layoutPos - last_;
    last_ = layoutPos;
}

void TouchLookPad::OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) {
    if (!held_ || pointer != finger_) return;
    held_ = false;
    if (!cancelled) {
        pending_ += layoutPos - last_;
        return;
    }
    // Hidden mid-drag: stop turning at once.
    pending_ = Vec2(0);
    fed_ = false;
    Input::SetAxis(InputSource::Touch, horizontalAxis, 0);
    Input::SetAxis(InputSource::Touch, verticalAxis, 0);
}

void TouchLookPad::OnEventsDone() {
    // An idle pad writes nothing; the frame after a drag writes 0 once.
    if (pending_ == Vec2(0) && !fed_) return;
    Input::SetAxis(InputSource::Touch, horizontalAxis, pending_.x * sensitivity);
    Input::SetAxis(InputSource::Touch, verticalAxis, -pending_.y * sensitivity);
    fed_ = pending_ != Vec2(0);
    pending_ = Vec2(0);
}

void TouchLookPad::OnDestroy() {
    if (!fed_) return;
    Input::SetAxis(InputSource::Touch, horizontalAxis, 0);
    Input::SetAxis(InputSource::Touch, verticalAxis, 0);
}

}  // namespace lh
