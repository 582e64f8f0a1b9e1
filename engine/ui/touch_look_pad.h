#pragma once
// The look pad: dragging a finger over it turns the view. "Mouse X" (right +) and "Mouse Y"
// (up +) are rates: the drag of this frame in screen widths, divided by the frame's seconds,
// so a consumer that multiplies by the frame time turns by an angle proportional to the
// distance dragged, whatever the frame rate. Both axes are measured in screen widths, so a
// diagonal drag turns as far up as across. A frame without movement reads 0.
// Two quick taps on the pad, close together, press the virtual button `levelButton` once (the
// player's view levels out on it).
#include <string>

#include "engine/ui/pointer_target.h"

namespace lh {

class TouchLookPad : public PointerTarget {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    std::string levelButton = "LevelView";
    // A tap: down and up within this many seconds, moving at most kTapTravel layout units; a
    // second tap within kDoubleTapGap seconds of the first and kDoubleTapApart units of it.
    static constexpr float kTapSeconds = 0.3f;
    static constexpr float kTapTravel = 16.0f;
    static constexpr float kDoubleTapGap = 0.4f;
    static constexpr float kDoubleTapApart = 80.0f;

    bool StandsForView() const override { return true; }
    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerMove(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void OnEventsDone(float frameSeconds) override;
    void OnDestroy() override;

private:
    // Counts a tap that just ended at `at`; two in a row press the level button.
    void Tapped(Vec2 at);
    int finger_ = 0;
    bool held_ = false;
    bool fed_ = false;
    Vec2 last_{0};
    Vec2 pending_{0};
    double clock_ = 0;         // seconds of frames seen, for the taps' timing
    double downAt_ = 0;        // when the finger went down
    float travel_ = 0;         // layout units the finger moved since
    bool tapWaiting_ = false;  // a first tap waits for a second
    double tapAt_ = 0;
    Vec2 tapPos_{0};
};

}  // namespace lh
