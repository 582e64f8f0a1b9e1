#pragma once
// The on-screen walking stick: a finger that goes down in its rect drags the knob from the
// rect's centre; the offset over `radius` gives "Horizontal" (right +) and "Vertical" (up +)
// in -1..1, clamped to the unit circle. Letting go re-centres it.
#include <string>

#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace lh {

class TouchJoystick : public PointerTarget {
public:
    float radius = 90.0f;    // layout units of full deflection
    float deadZone = 0.08f;  // fraction of the radius that reads 0
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    // The knob widget, moved with the finger (optional).
    Handle<RectTransform> knob;

    Vec2 value() const { return value_; }
    // Knob offset from the centre, layout units (for drawing).
    Vec2 knobOffset() const { return value_ * radius; }
    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerMove(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void OnDestroy() override;
    void Update() override;

private:
    void Set(Vec2 v);
    int finger_ = 0;
    bool held_ = false;
    Vec2 value_{0};
};

}  // namespace lh
