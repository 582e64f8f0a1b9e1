#pragma once
// The root of a UI tree. Widgets are laid out in a reference layout (1280x720 units) that is
// scaled uniformly to the screen: the scale fits the reference inside the screen, and the
// spare room on the longer side widens (or heightens) the layout, so anchored controls follow
// the screen's edges. Safe insets (notches, rounded corners; in screen pixels) shrink the area
// children are anchored to, so controls stay inside it. Headless runs keep the reference size.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace lh {

class Canvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    // Extra margin inside the screen's own safe insets, in layout units.
    float safeMargin = 12.0f;
    // Canvases of higher order draw over lower ones (and take pointers first).
    int sortOrder = 0;
    // Whether the safe area leaves out the room reserved at the screen's edges (a banner ad;
    // see ScreenReservation). Only the canvas that draws in that room sets this false.
    bool avoidsReservedSpace = true;
    // Room at the top and bottom kept clear whether or not it is reserved yet, for a layout that
    // must not move when the banner arrives (buttons under a pointer); the safe area leaves out
    // the larger of this and the reservation. Layout units.
    float keptTop = 0;
    float keptBottom = 0;

    // The screen (drawable) size in pixels; non-positive sizes are ignored with a log line.
    void SetScreenSize(int widthPx, int heightPx);
    Vec2 screenSize() const { return screen_; }
    // Unsafe borders of the screen in pixels: left, top, right, bottom.
    void SetSafeInsets(const Vec4& insetsPx) { insets_ = insetsPx; }

    // Screen pixels per layout unit.
    float scale() const;
    // The whole screen in layout units (at least the reference size each way).
    Vec2 layoutSize() const;
    // The area children anchor to: the layout minus the safe insets, the margin and, unless
    // `avoidsReservedSpace` is false, the room reserved at the top and bottom.
    UiRect safeRect() const;
    Vec2 ToLayout(Vec2 screenPx) const { return screenPx / scale(); }
    UiRect ToScreen(const UiRect& layout) const {
        return {layout.position * scale(), layout.size * scale()};
    }

    // Appends what to draw, in hierarchy order (parents before children, siblings in order),
    // in screen pixels. `seconds` drives the "OnDuty" pulse.
    void BuildDrawList(double seconds, std::vector<UiDrawCmd>& out) const;

private:
    Vec2 screen_{1280, 720};
    Vec4 insets_{0};
};

}  // namespace lh
