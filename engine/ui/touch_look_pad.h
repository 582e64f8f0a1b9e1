#pragma once
// The look pad: dragging a finger over it turns the view. "Mouse X" (right +) and "Mouse Y"
// (up +) are rates: the drag of this frame in screen widths, divided by the frame's seconds,
// so a consumer that multiplies by the frame time turns by an angle proportional to the
// distance dragged, whatever the frame rate. Both axes are measured in screen widths, so a
// diagonal drag turns as far up as across. A frame without movement reads 0.
#include <string>

#include "engine/ui/pointer_target.h"

namespace lh {

class TouchLookPad : public PointerTarget {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    bool StandsForView() const override { return true; }
    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerMove(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void OnEventsDone(float frameSeconds) override;
    void OnDestroy() override;

private:
    int finger_ = 0;
    bool held_ = false;
    bool fed_ = false;
    Vec2 last_{0};
    Vec2 pending_{0};
};

}  // namespace lh
