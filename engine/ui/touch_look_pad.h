#pragma once
// The look pad: dragging a finger over it turns the view. Each frame "Mouse X" (right +) and
// "Mouse Y" (up +) carry the drag since the last frame, in layout units times `sensitivity`,
// and read 0 in a frame without movement.
#include <string>

#include "engine/ui/pointer_target.h"

namespace lh {

class TouchLookPad : public PointerTarget {
public:
    float sensitivity = 0.5f;  // axis units per layout unit dragged
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerMove(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void OnEventsDone() override;
    void OnDestroy() override;

private:
    int finger_ = 0;
    bool held_ = false;
    bool fed_ = false;
    Vec2 last_{0};
    Vec2 pending_{0};
};

}  // namespace lh
