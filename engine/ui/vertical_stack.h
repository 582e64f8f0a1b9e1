#pragma once
// Stacks the active children of its object top to bottom, each right under the one before, so
// hiding a child closes its gap (as does a child of zero height). Children are placed by their RectTransform (anchored to the
// top-left of this object's rect); a child that is itself a stack takes the height of what it
// stacks. The outermost stack lays out the whole tree in its Update; call Layout to place the
// children at once (after showing a child outside the update phase, or in tests).
//
// Two shapes: a container (children inside its rect, after `padding`; with `fitHeight` its own
// height follows its content) and a header (`childrenBelow`: its own rect is a row and its
// children hang under it, as a checklist group's lines under its title).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class RectTransform;

class VerticalStack : public Component {
public:
    float spacing = 0;  // layout units between two stacked children
    Vec4 padding{0};    // layout units: left, top, right, bottom (container shape)
    float indent = 0;   // layout units added to each child's left edge
    bool childrenBelow = false;
    bool fitHeight = false;

    void Update() override;
    // Places the active children (and lays out nested stacks). Safe to call any time.
    void Layout();
    // Height the stack takes in its parent's stack: its own row plus what hangs below it
    // (header), or padding plus content (container).
    float StackedHeight() const;

private:
    float ContentHeight() const;
    RectTransform* rect() const;
};

}  // namespace lh
