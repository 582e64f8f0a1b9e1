#pragma once
// A widget that takes pointers (fingers, the mouse). The TouchRouter hands a pointer to the
// topmost target under it when it goes down; from then on the pointer belongs to that target
// until it goes up, wherever it moves. Positions are in layout units.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class PointerTarget : public Component {
public:
    // Whether a new pointer may start here (besides being active and enabled).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(int /*pointer*/, Vec2 /*layoutPos*/) {}
    virtual void OnPointerMove(int /*pointer*/, Vec2 /*layoutPos*/) {}
    // `cancelled`: the target was hidden or disabled while held; no click.
    virtual void OnPointerUp(int /*pointer*/, Vec2 /*layoutPos*/, bool /*cancelled*/) {}
    // Once per frame after the events, before the input latch (look rates); `frameSeconds` is
    // the unscaled length of the frame the events belong to.
    virtual void OnEventsDone(float /*frameSeconds*/) {}
    // True for a target that stands for the 3D view under the UI (the look pad): the desktop
    // captures the mouse over it.
    virtual bool StandsForView() const { return false; }
};

}  // namespace lh
