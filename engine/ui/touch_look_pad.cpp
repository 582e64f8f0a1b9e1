#include "engine/ui/touch_look_pad.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lh {

namespace {
// A frame is never taken as shorter than this, so a zero frame time cannot divide by zero.
constexpr float kMinFrameSeconds = 1e-4f;
}  // namespace

void TouchLookPad::OnPointerDown(int pointer, Vec2 layoutPos) {
    if (held_) return;  // one finger looks
    held_ = true;
    finger_ = pointer;
    last_ = layoutPos;
    downAt_ = clock_;
    travel_ = 0;
}

void TouchLookPad::OnPointerMove(int pointer, Vec2 layoutPos) {
    if (!held_ || pointer != finger_) return;
    pending_ += layoutPos - last_;
    travel_ += glm::length(layoutPos - last_);
    last_ = layoutPos;
}

void TouchLookPad::OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) {
    if (!held_ || pointer != finger_) return;
    held_ = false;
    if (!cancelled) {
        pending_ += layoutPos - last_;
        travel_ += glm::length(layoutPos - last_);
        if (clock_ - downAt_ <= kTapSeconds && travel_ <= kTapTravel) {
            Tapped(layoutPos);
        } else {
            tapWaiting_ = false;  // a drag between breaks the pair
        }
        return;
    }
    tapWaiting_ = false;
    // Hidden mid-drag: stop turning at once.
    pending_ = Vec2(0);
    fed_ = false;
    Input::SetAxis(InputSource::Touch, horizontalAxis, 0);
    Input::SetAxis(InputSource::Touch, verticalAxis, 0);
}

void TouchLookPad::Tapped(Vec2 at) {
    if (tapWaiting_ && clock_ - tapAt_ <= kDoubleTapGap &&
        glm::length(at - tapPos_) <= kDoubleTapApart) {
        tapWaiting_ = false;
        // Down and up before the next frame still count as one press.
        Input::SetButton(InputSource::Touch, levelButton, true);
        Input::SetButton(InputSource::Touch, levelButton, false);
        return;
    }
    tapWaiting_ = true;
    tapAt_ = clock_;
    tapPos_ = at;
}

void TouchLookPad::OnEventsDone(float frameSeconds) {
    clock_ += std::max(frameSeconds, 0.0f);
    // An idle pad writes nothing; the frame after a drag writes 0 once.
    if (pending_ == Vec2(0) && !fed_) return;
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float width = canvas ? canvas->layoutSize().x : 1280.0f;
    const Vec2 rate = pending_ / (width * std::max(frameSeconds, kMinFrameSeconds));
    Input::SetAxis(InputSource::Touch, horizontalAxis, rate.x);
    Input::SetAxis(InputSource::Touch, verticalAxis, -rate.y);
    fed_ = pending_ != Vec2(0);
    pending_ = Vec2(0);
}

void TouchLookPad::OnDestroy() {
    if (!fed_) return;
    Input::SetAxis(InputSource::Touch, horizontalAxis, 0);
    Input::SetAxis(InputSource::Touch, verticalAxis, 0);
}

}  // namespace lh
